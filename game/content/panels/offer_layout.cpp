/*
 * Builds three full-screen panels: the rewarded offer, the settings and the main menu. Each
 * builder creates a root, adds the panel component, covers the screen with a shape that takes
 * touches, and then adds the widgets. Controls the panel needs later are stored in its fields.
 * Canvas sorting orders of 15, 25 and 30 rank the menu, the offer and the settings.
 */
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/content/panels/level_panels.h"
#include "game/content/panels/panel_widgets.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/main_menu_panel.h"
#include "game/ui/replay_effect.h"
#include "game/ui/rewarded_offer_panel.h"
#include "game/ui/settings_panel.h"
#include "engine/ui/ui_sprites.h"

namespace airside::game {

using namespace widgets;

// The accept button's tween is created paused, with auto-kill off, and is reached later through
// the kAttentionTween id, so that id must stay in step with RewardedOfferPanel. Once running it
// swells the button to 1.06 and back without end, 0.45 seconds each way.
RewardedOfferPanel* BuildRewardedOfferPanel() {
  ui::RectTransform* root = PanelRoot("RewardedOfferPanel", 25);
  auto* panel = root->gameObject()->AddComponent<RewardedOfferPanel>();
  // The button callbacks copy this reference and test it before use, so a press does nothing when
  // the reference is empty.
  Ref<RewardedOfferPanel> offer(panel);
  // Shape leaves raycastTarget off, so it is switched on here; otherwise touches beside the
  // buttons would not be caught by the dimmed background.
  Shape(root, palette::kOfferDim)->raycastTarget = true;
  ui::RectTransform* content = Fill(root, "Content");
  // The effect sits on the content and not on the root, so the dim keeps covering the full screen
  // while the content scales up from 0.85.
  content->gameObject()->AddComponent<ReplayEffect>()->scaleFrom = 0.85f;

  Label(content, "Title", "SECOND CHANCE", Center({0, 620}, {1000, 140}), 100);
  Label(content, "Subtitle", "Watch a video and keep playing", Center({0, 510}, {1000, 70}), 46, false);

  ui::RectTransform* timer = Box(content, "Timer", Center({0, 130}, {520, 520}));
  // A solid face inside the ring, so nothing of the level shows through the countdown.
  Icon(timer, "Back", "disc", Center({0, 0}, {520, 520}), Color::FromHex(0x22304A));
  Icon(timer, "Track", "ring", Center({0, 0}, {520, 520}), Color(1, 1, 1, 0.2f));
  ui::Image* filler = Icon(timer, "Countdown", "ring", Center({0, 0}, {520, 520}), Color::FromHex(0x3CC85A));
  // A radial fill that starts at the top and runs counter-clockwise: an amount of 0.25 would cover
  // the quarter from twelve to nine o'clock. The amount itself is left to the panel, which
  // receives the image in `filler`.
  filler->type = ui::ImageType::Filled;
  filler->fillMethod = ui::FillMethod::Radial360;
  filler->fillOrigin = int(ui::Origin360::Top);
  filler->fillClockwise = false;
  panel->filler = filler;
  Icon(timer, "Play", "play", Center({14, 0}, {200, 200}));

  auto* accept = Button(content, "AcceptButton", "CONTINUE", Center({0, -330}, {640, 190}),
                        {palette::kGreen, 74, "play", true, false}, [offer] {
                          if (offer) offer->OnAcceptButtonPressed();
                        });
  // The offer's attention effect, restarted with every countdown.
  Tweens::Scale(accept->transform(), vec3(1.06f), 0.45f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetId(RewardedOfferPanel::kAttentionTween)
      .SetAutoKill(false)
      .Pause();

  auto* refuse = Button(content, "RefuseButton", "No, thanks", Center({0, -560}, {420, 140}),
                        {Color(0, 0, 0, 0), 52, "", true, false}, [offer] {
                          if (offer) offer->OnRefuseButtonPressed();
                        });
  // The button's colour has zero alpha, but Button still gives the body a bottom edge of 14.
  // Clearing the edge leaves just the label visible, while the body goes on receiving touches.
  if (auto* body = refuse->GetComponent<ui::Image>()) body->bottomEdge = 0;
  // Refusing is not offered at first: the button starts inactive and the panel holds its object to
  // show it.
  refuse->gameObject()->SetActive(false);
  panel->refuseButton = refuse->gameObject();
  return panel;
}

namespace {

// Builds a toggle as a circle: a 180 unit square with a corner radius of 90. The Toggle type must
// have `icon`, `onColor` and `offColor` members, and the off colour is the same white at 45%
// opacity. The defaults describe the vibration toggle, so other kinds pass their type, name and
// icon.
template <class Toggle = Mirel::UI::CustomToggleButton>
Toggle* RoundToggle(ui::RectTransform* parent, vec2 at, const char* name = "VibrationButton",
                        const char* iconName = "vibrate_on") {
  ui::RectTransform* rt = Box(parent, name, Center(at, {180, 180}));
  ui::Image* body = Shape(rt, palette::kGreyBlue, 90, 12);
  body->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<ui::Button>();
  button->targetGraphic = body;
  ui::Image* icon = Icon(rt, "Icon", iconName, Center({0, 4}, {120, 120}));
  auto* toggle = rt->gameObject()->AddComponent<Toggle>();
  toggle->icon = icon;
  toggle->onColor = Color::White();
  toggle->offColor = Color(1, 1, 1, 0.45f);
  return toggle;
}

}  // namespace

SettingsPanel* BuildSettingsPanel() {
  ui::RectTransform* root = PanelRoot("SettingsPanel", 30);
  auto* panel = root->gameObject()->AddComponent<SettingsPanel>();
  Ref<SettingsPanel> settings(panel);
  Shape(root, palette::kDim)->raycastTarget = true;
  ui::RectTransform* card = Box(root, "Card", Center({0, 60}, {860, 1100}));
  Shape(card, palette::kCard, 56, 18);
  card->gameObject()->AddComponent<ReplayEffect>()->scaleFrom = 0.85f;
  Label(card, "Title", "SETTINGS", Center({0, 440}, {700, 120}), 96, true, palette::kInk,
        ui::TextAnchor::MiddleCenter, false);
  // A row is a label here plus a toggle placed at the same y by the caller. The label spans x from
  // -320 to 80 and the toggle at 230 spans 140 to 320, which leaves 60 units between them.
  auto row = [&](const char* name, const char* text, float y) {
    Label(card, name, text, Center({-120, y}, {400, 80}), 60, true, palette::kInk, ui::TextAnchor::MiddleLeft, false);
  };
  using Mirel::UI::SoundToggleButton;
  row("SoundLabel", "Sound", 230);
  panel->soundButton = RoundToggle<SoundToggleButton>(card, {230, 230}, "SoundButton", "sound_on");
  row("MusicLabel", "Music", 20);
  panel->musicButton = RoundToggle<SoundToggleButton>(card, {230, 20}, "MusicButton", "music_on");
  // Both sound toggles are of one class, and `which` makes this one the music switch; the other
  // keeps the class's default.
  panel->musicButton->which = SoundToggleButton::Switch::Music;
  row("VibrationLabel", "Vibration", -190);
  panel->vibrationButton = RoundToggle(card, {230, -190});
  // Positive offsets from the top right corner push the round button 30 units beyond the card on
  // both sides. It does the same as DONE below.
  Button(card, "CloseButton", "", TopRight({30, 30}, {130, 130}), {Color::FromHex(0xFF6B6B), 60, "close", true, true},
         [settings] {
           if (settings) settings->CloseMe();
         });
  Button(card, "DoneButton", "DONE", Center({0, -400}, {460, 160}), {palette::kGreen, 70, "", true, false},
         [settings] {
           if (settings) settings->CloseMe();
         });
  return panel;
}

MainMenuPanel* BuildMainMenuPanel() {
  ui::RectTransform* root = PanelRoot("MainMenuPanel", 15);
  auto* panel = root->gameObject()->AddComponent<MainMenuPanel>();
  Shape(root, Color::FromHex(0x7EC8F0, 0.9f))->raycastTarget = true;
  Label(root, "Title", "AIRSIDE", Center({0, 500}, {1000, 160}), 130);
  panel->vibrationButton = RoundToggle(root, {0, -150});
  // The menu only ever leads back to the stored level.
  Button(root, "PlayButton", "PLAY", Bottom({0, 340}, {620, 200}), {palette::kGreen, 84, "", true, false}, [] {
    // The managers are looked up at the press, not when the panel is built. Without a DataManager
    // the game starts at level 1, and without a GameManager the press does nothing.
    GameManager* gm = GameManager::Instance();
    DataManager* data = DataManager::Instance();
    if (gm) gm->SetSubGame(data ? data->GetLevel() : 1);
  });
  return panel;
}

}  // namespace airside::game
