/*
 * Lays out the in-game HUD in code and hands its parts to an InGamePanel. Parts that the panel
 * switches later are built here, stored in its fields and mostly left inactive. Button presses
 * travel back through a Ref to the panel, which is tested before the call, so a press after the
 * panel has gone does nothing. The new-item marker is also handed to the DataManager when there is
 * one.
 */
#include "engine/core/game_object.h"
#include "game/content/panels/level_panels.h"
#include "game/content/panels/panel_widgets.h"
#include "game/core/data_manager.h"
#include "game/ui/hold_until_camera_settles.h"
#include "game/ui/hud_frame.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/replay_effect.h"

namespace airside::game {

using namespace widgets;

namespace {

// Makes an empty label and puts a DisplayUI on the same object, bound to that label, so the text
// shown comes from whoever drives the display.
Mirel::UI::DisplayUI* Display(ui::RectTransform* parent, const char* name, const Place& place, float size) {
  ui::Text* text = Label(parent, name, "", place, size);
  auto* display = text->gameObject()->AddComponent<Mirel::UI::DisplayUI>();
  display->text = text;
  return display;
}

}  // namespace

InGamePanel* BuildInGamePanel() {
  // The root needs a parent object: the camera hold below is attached there, one level above the
  // panel itself.
  ui::RectTransform* root = PanelRoot("InGamePanel", 10);
  auto* panel = root->gameObject()->AddComponent<InGamePanel>();
  Ref<InGamePanel> hud(panel);
  // The next level's HUD waits for the camera to arrive at its view.
  root->transform()->parent()->gameObject()->AddComponent<HoldUntilCameraSettles>();

  panel->levelDisplay = Display(root, "LevelDisplay", Top({0, -330}, {900, 70}), 44);
  panel->subGameInfoText = Display(root, "SubGameInfoText", Top({0, -400}, {900, 60}), 40);

  // Key slots, top left: dim outlines always, the bright key on top once collected.
  for (int i = 0; i < 3; ++i) {
    ui::RectTransform* slot = Box(root, "KeySlot" + std::to_string(i),
                                  TopLeft({hud::kEdge + float(i) * hud::kKeyStep, -hud::kTopRowY},
                                          {hud::kKeySlot, hud::kKeySlot}));
    Shape(slot, Color(0.1f, 0.14f, 0.22f, 0.35f), 50);
    Icon(slot, "KeyShadow", "key", Center({0, 0}, {84, 84}), Color(1, 1, 1, 0.28f));
    // Four units larger than the outline under it and added after it, so a collected key covers
    // the dim one.
    ui::Image* key = Icon(slot, "Key", "key", Center({0, 0}, {88, 88}));
    key->gameObject()->SetActive(false);
    // Pushed from left to right, so keys[0] is the leftmost slot. The list holds the bright keys,
    // not the slots, so switching one leaves its outline in place.
    panel->keys.push_back(key->gameObject());
  }
  ui::Image* burst = Icon(root, "KeyGetEffect", "rays", TopLeft({150, -26}, {220, 220}), Color::FromHex(0xFFE58A));
  // The burst grows from 0.3 to 1.6 of its size over 0.6 and fades out as it goes. The effect is
  // set up while the object is still on its way to being switched off, so it is ready when the
  // panel turns it on.
  auto* effect = burst->gameObject()->AddComponent<ReplayEffect>();
  effect->scaleFrom = 0.3f;
  effect->scaleTo = 1.6f;
  effect->duration = 0.6f;
  effect->ease = Ease::OutQuad;
  effect->fadeOut = true;
  burst->gameObject()->SetActive(false);
  panel->keyGetAnimationObject = burst->gameObject();

  // One style serves three round buttons. Its icon and colour must be set before each Button call,
  // or the next button would take the look of the one before.
  ButtonStyle round{palette::kGreyBlue, 60, "", true, true};
  round.icon = "house";
  round.color = palette::kOrange;
  panel->storeButton = Button(root, "StoreButton", "", TopLeft({hud::kEdge, -hud::kSecondRowY}, {hud::kRoundButton, hud::kRoundButton}), round, [hud] {
    if (hud) hud->OnStoreButtonPressed();
  });
  // A child of the store button, 6 beyond its top right corner, so the dot moves and hides
  // together with the button.
  ui::RectTransform* marker = Box(panel->storeButton->gameObject()->GetComponent<ui::RectTransform>(), "NewItem",
                                  TopRight({6, 6}, {44, 44}));
  Shape(marker, Color::FromHex(0xFF4D5E), 22);
  marker->gameObject()->SetActive(false);
  panel->new_item_indicator = marker->gameObject();

  round.icon = "gear";
  round.color = palette::kGreyBlue;
  // Here the field takes the button's game object, while storeButton and playButton keep what
  // Button returns.
  panel->settingsButton = Button(root, "SettingsButton", "", TopRight({-hud::kEdge, -hud::kSecondRowY - 10}, vec2(hud::kSettingsButton)), round, [hud] {
                            if (hud) hud->OnSettingsButtonPressed();
                          })->gameObject();
  round.icon = "star";
  round.color = palette::kPurple;
  panel->jackpotButton = Button(root, "JackpotButton", "", TopRight({-48, -360}, {140, 140}), round, [hud] {
                           if (hud) hud->OnJackpotButtonPressed();
                         })->gameObject();
  // The jackpot and skip buttons start hidden; the panel holds their objects and can show them.
  panel->jackpotButton->SetActive(false);

  ButtonStyle skip{palette::kOrange, 54, "play", true, false};
  panel->skipLvlButton = Button(root, "SkipLevelButton", "SKIP", TopRight({-48, -200}, {250, 140}), skip, [hud] {
                           if (hud) hud->OnSkipButtonPressed();
                         })->gameObject();
  panel->skipLvlButton->SetActive(false);

  ButtonStyle play{palette::kGreen, 84, "", true, false};
  panel->playButton = Button(root, "PlayButton", "PLAY", Bottom({0, 340}, {620, 200}), play, [hud] {
    if (hud) hud->OnStartButtonPressed();
  });
  // The play button gets the replay effect too, with only its starting scale changed, to 0.8.
  auto* pulse = panel->playButton->gameObject()->AddComponent<ReplayEffect>();
  pulse->scaleFrom = 0.8f;

  // An empty group, switched off, that gives the panel a holder for test buttons.
  ui::RectTransform* testGroup = Box(root, "TestButtons", Bottom({0, 48}, {900, 120}));
  testGroup->gameObject()->SetActive(false);
  panel->test_buttons_holder = testGroup->gameObject();

  // The room-store view; its camera is what tall screens adjust.
  GameObject* store = Box(root, "StoreView", Center({0, 0}, {10, 10}))->gameObject();
  store->SetActive(false);
  panel->store = store;

  // Without a DataManager the marker is not registered and the panel is still returned complete.
  if (DataManager* data = DataManager::Instance()) data->AddNewItemMarker(marker->gameObject());
  return panel;
}

}  // namespace airside::game
