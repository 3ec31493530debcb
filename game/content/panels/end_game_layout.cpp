/*
 * Builds the panel shown after a level and fills the fields of EndGamePanel with the objects it is
 * to show, hide and animate. Button presses go back to that panel through callbacks. The coins,
 * the multiplier dial, the box and the offer's button share one card, and ArrangeCard sizes it
 * from whichever of them are switched on. The arranging function is stored in the panel, so the
 * layout can be redone when that choice changes.
 */
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/content/panels/level_panels.h"
#include "game/content/panels/panel_widgets.h"
#include "game/core/data_manager.h"
#include "game/ui/end_game_panel.h"
#include "game/ui/replay_effect.h"
#include "engine/ui/ui_sprites.h"

namespace airside::game {

using namespace widgets;

namespace {

// The amount's label goes out through the reference parameter, because the plain view and the dial
// view each keep a coin text of their own.
ui::RectTransform* CoinRow(ui::RectTransform* parent, const char* name, vec2 at, Ref<ui::Text>& text) {
  ui::RectTransform* row = Box(parent, name, Center(at, {520, 150}));
  Shape(Box(row, "Back", Center({0, 0}, {460, 140})), Color::FromHex(0xFFF4D6), 70);
  Icon(row, "Coin", "coin", Center({-140, 0}, {120, 120}));
  text = Label(row, "Amount", "0", Center({50, 2}, {260, 130}), 96, true, Color::FromHex(0xE08A00),
               ui::TextAnchor::MiddleCenter, false);
  return row;
}

// The dial's five bands with their multipliers, the needle that swings over them, and the coin amount.
void BuildDial(EndGamePanel& panel, ui::RectTransform* holder) {
  ui::RectTransform* dial = Box(holder, "Dial", Center({0, 120}, {620, 620}));
  Icon(dial, "Bands", "dial", Center({0, 0}, {620, 620}));
  struct Mark { float angle; const char* text; };
  // Angles are measured from straight up, positive to the left, which is why x uses the negative
  // sine. The marks lie 230 units from the hub at (0, -285). For x2 at 62 degrees that gives about
  // (-203, 108) from the hub, so (-203, -177) on the dial. The last mark, at -80, is the one below
  // -70 and gets the smaller font.
  for (Mark m : {Mark{62, "x2"}, {15, "x3"}, {-27, "x4"}, {-60, "x5"}, {-80, "x6"}}) {
    float rad = glm::radians(m.angle);
    vec2 at = vec2(-std::sin(rad), std::cos(rad)) * 230.0f + vec2(0, -285);
    Label(dial, std::string("Mark") + m.text, m.text, Center(at, {110, 70}), m.angle < -70 ? 40 : 48);
  }
  // The pivot is at the middle of the bottom edge and is placed on the hub at (0, -285), so
  // turning the needle swings its tip over the bands. With a centred pivot it would spin about its
  // own middle.
  ui::RectTransform* needle = Box(dial, "Pointer", {{0.5f, 0.5f}, {0.5f, 0}, {0, -285}, {46, 300}});
  Shape(needle, palette::kInk)->sprite = airside::ui::UiSprites::Load("needle");
  Icon(dial, "Hub", "disc", Center({0, -285}, {70, 70}), palette::kInk);
  panel.radial_pointer = needle->gameObject();
  CoinRow(holder, "RadialCoins", {0, 300}, panel.coinTextRadial);
}

// The box towards a free room item: a silhouette that fills, its percentage, and the collect offer.
void BuildBox(EndGamePanel& panel, ui::RectTransform* card) {
  // The callbacks hold a Ref and test it before use, because a click or the end of a tween may
  // come when the panel no longer exists.
  Ref<EndGamePanel> end(&panel);
  // The box is the item's silhouette (black until gained); everything else of the offer hangs off it.
  ui::RectTransform* box = Box(card, "BoxPanel", Center({-250, -300}, {220, 220}));
  ui::Image* boxImage = Shape(box, Color::Black());
  boxImage->sprite = airside::ui::UiSprites::Load("gift");
  boxImage->preserveAspect = true;
  panel.boxPanel = box->gameObject();
  ui::Image* rays = Icon(box, "RewardRay", "rays", Center({0, 0}, {380, 380}), Color::FromHex(0xFFE58A));
  rays->gameObject()->SetActive(false);
  panel.rewardRay = rays->gameObject();
  // The same sprite at the same size as the black silhouette, but untinted, so switching it on
  // looks like the box gaining its colours.
  ui::Image* item = Icon(box, "Item", "gift", Center({0, 0}, {220, 220}));
  item->gameObject()->SetActive(false);
  panel.watchAndGetReward = item->gameObject();

  // Offsets here count from the box, which itself sits 250 left of the card's centre. At 360 the
  // bar is centred on 110 in the card and reaches from -90 to 310, clear of the box, whose right
  // edge is at -140.
  ui::RectTransform* bar = Box(box, "Bar", Center({360, 40}, {400, 56}));
  Shape(bar, Color::FromHex(0xDCE3EC), 28);
  ui::RectTransform* fillRect = Box(bar, "Fill", Center({0, 0}, {400, 56}));
  ui::Image* fill = Shape(fillRect, Color::FromHex(0xFFB340), 28);
  // A filled image is cut off at fillAmount (0 to 1) and not squeezed, so the rounded left end
  // keeps its shape at low values.
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->fillAmount = 0;
  panel.boxFillImage = fill;
  panel.boxPercentageText = Label(box, "Percentage", "%0", Center({360, 110}, {400, 70}), 52, true, palette::kInk,
                                  ui::TextAnchor::MiddleCenter, false);
  // The percentage, this text and the next one share the spot at (360, 110), so they have to be
  // shown one at a time. The collect and later buttons share (360, -60) in the same way.
  panel.itemReadyTextObject = Label(box, "ItemReady", "Your item is ready!", Center({360, 110}, {440, 70}), 44, true,
                                    Color::FromHex(0x2FA84F), ui::TextAnchor::MiddleCenter, false)
                                  ->gameObject();
  panel.gotItemTextObject = Label(box, "GotItem", "New room item!", Center({360, 110}, {440, 70}), 44, true,
                                  Color::FromHex(0x2FA84F), ui::TextAnchor::MiddleCenter, false)
                                ->gameObject();
  panel.collectButton = Button(box, "CollectButton", "COLLECT", Center({360, -60}, {400, 140}),
                               {palette::kGreen, 56, "play", true, false}, [end] {
                                 if (end) end->OnCollectButtonPressed();
                               })
                            ->gameObject();
  // Leaving the box offer just puts it away.
  panel.continueButton = Button(box, "ContinueButton", "LATER", Center({360, -60}, {300, 140}),
                                {palette::kGreyBlue, 52, "", true, false}, [end] {
                                  if (end && end->boxPanel) end->boxPanel->SetActive(false);
                                })
                             ->gameObject();
  // The loop runs over copies of the references, which still point at the same objects, so the
  // objects themselves are hidden.
  for (const Ref<GameObject>& o : {panel.itemReadyTextObject, panel.gotItemTextObject, panel.collectButton,
                                   panel.continueButton})
    o->SetActive(false);

  // The reward animation: the box shakes, then the item is shown. Played by id, kept for replays.
  Tweens::ShakeRotation(box->transform(), 0.6f, vec3(0, 0, 18), 14, 0, true)
      .SetId(EndGamePanel::kRewardAnimTween)
      .SetAutoKill(false)
      .OnComplete([end] {
        // Reached when the 0.6 second shake ends. The tween is paused as soon as it is built, so
        // nothing shakes until it is played by its id, and with auto-kill off it remains for the
        // next play.
        if (end) end->ShowRewardImage();
      })
      .Pause();
}

constexpr vec2 kCardAt{0, 40};
constexpr float kCardWidth = 940;

// Asks for the object's own switch and not for its visibility in the hierarchy. ArrangeCard may
// have hidden the card around these objects, and they would then all count as hidden and the card
// could not come back.
bool IsShown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

// Moves the object and leaves its size and anchors alone; a missing object or one without a
// RectTransform is passed over.
void Place(const Ref<GameObject>& o, vec2 at) {
  if (auto* rt = o ? o->GetComponent<ui::RectTransform>() : nullptr) rt->anchoredPosition = at;
}

// The card fits what it holds: with the multiplier offer the full card (coins or dial, the offer's button,
// the box below); without a video to watch a compact one with the coins and the box; one of them alone,
// or nothing (a loss) with no card at all. The title stays just above the card.
void ArrangeCard(EndGamePanel& panel, ui::RectTransform* card) {
  bool offer = IsShown(panel.doubleCoinButton);
  bool coins = IsShown(panel.doubleCoinHolder) || IsShown(panel.radial_doubleCoinHolder);
  bool box = IsShown(panel.boxPanel);
  card->gameObject()->SetActive(offer || coins || box);
  // Positions inside the card, from its centre.
  float height = 1120, centre = kCardAt.y;
  // These values are for the full card, with offer and box both shown, and match the places the
  // parts are built at. The cases below change what differs.
  vec2 plain{0, 220}, radial{0, 200}, button{0, -90}, boxAt{-250, -300};
  if (offer && !box) {
    // The same top edge, without the box's band.
    height = 860, centre += 130;
    // The card loses 260 units of height and its centre rises by 130, so the top edge stays at 600
    // (40 + 560 before, 170 + 430 now). The parts are placed from the centre, so each goes down by
    // 130 to stay put on the screen: the plain coins at 170 + 90 are still at 260.
    plain.y -= 130, radial.y -= 130, button.y -= 130;
  } else if (!offer && coins && box) {
    // Without the offer's button the box moves up under the coins. The coin row ends at 45 + 60 -
    // 75 = 30 and the text above the bar reaches up to -130 + 110 + 35 = 15, so the two stay 15
    // units apart.
    height = 760, plain = {0, 45}, boxAt = {-250, -130};
  } else if (!offer && coins) {
    // Centres the caption and the coin row as a pair: the caption's top is at -105 + 190 + 35 =
    // 120 and the row's bottom at -105 + 60 - 75 = -120.
    height = 480, plain = {0, -105};
  } else if (!offer) {
    // Serves the box alone. With nothing shown it runs too, but the card is already off and its
    // size has no effect.
    height = 420, boxAt = {-250, 0};
  }
  card->anchoredPosition = {kCardAt.x, centre};
  card->sizeDelta = {kCardWidth, height};
  // Hidden parts are placed as well, which does no harm because their switches stay as they are.
  Place(panel.doubleCoinHolder, plain);
  Place(panel.radial_doubleCoinHolder, radial);
  Place(panel.doubleCoinButton, button);
  Place(panel.boxPanel, boxAt);
  // The title's centre lies 100 above the card's top edge: 700 for both cards with the offer, 520
  // for coins and box, 380 for coins alone and 350 for the box alone. Without a card it goes to
  // 200.
  float titleY = card->gameObject()->activeSelf() ? centre + height / 2 + 100 : 200;
  if (panel.displayUI) Place(Ref<GameObject>(panel.displayUI->gameObject()), {0, titleY});
}

}  // namespace

EndGamePanel* BuildEndGamePanel() {
  ui::RectTransform* root = PanelRoot("EndGamePanel", 20);
  auto* panel = root->gameObject()->AddComponent<EndGamePanel>();
  Ref<EndGamePanel> end(panel);
  Shape(root, palette::kDim)->raycastTarget = true;  // the game behind stays untouched

  ui::RectTransform* content = Fill(root, "Content");
  // The entrance effect sits on Content and not on the root, so the dim backdrop is not scaled
  // along with it.
  auto* enter = content->gameObject()->AddComponent<ReplayEffect>();
  enter->scaleFrom = 0.85f;

  ui::Text* title = Label(content, "Title", "", Center({0, 700}, {1000, 140}), 100);
  auto* display = title->gameObject()->AddComponent<Mirel::UI::DisplayUI>();
  display->text = title;
  panel->displayUI = display;

  ui::RectTransform* card = Box(content, "Card", Center(kCardAt, {kCardWidth, 1120}));
  Shape(card, palette::kCard, 56, 18);

  ui::RectTransform* plain = Box(card, "DoubleCoinHolder", Center({0, 220}, {900, 500}));
  Label(plain, "Caption", "COINS EARNED", Center({0, 190}, {800, 70}), 48, true, palette::kInk,
        ui::TextAnchor::MiddleCenter, false);
  CoinRow(plain, "Coins", {0, 60}, panel->coinText);
  panel->doubleCoinHolder = plain->gameObject();

  ui::RectTransform* radial = Box(card, "RadialDoubleCoinHolder", Center({0, 200}, {900, 700}));
  BuildDial(*panel, radial);
  panel->radial_doubleCoinHolder = radial->gameObject();
  radial->gameObject()->SetActive(false);

  panel->doubleCoinButton = Button(card, "DoubleCoinButton", "MULTIPLY", Center({0, -90}, {560, 150}),
                                   {palette::kOrange, 60, "play", true, false}, [end] {
                                     if (end) end->OnDoubleCoinButtonPressed();
                                   })
                                ->gameObject();
  BuildBox(*panel, card);
  Ref<ui::RectTransform> cardRef(card);
  // Reads the switches of the card's parts at the moment it is called, so it has to be called
  // again after one of them changes. It does nothing once the card is gone.
  panel->arrangeCard = [cardRef](EndGamePanel& p) {
    if (cardRef) ArrangeCard(p, cardRef.Get());
  };

  // Next and retry occupy the same place and both start hidden; at most one of them should be
  // switched on for a result.
  panel->nextButton = Button(content, "NextButton", "NEXT", Center({0, -700}, {620, 190}),
                             {palette::kGreen, 80, "", true, false}, [end] {
                               if (end) end->OnNextButtonPressed();
                             });
  panel->retryButton = Button(content, "RetryButton", "RETRY", Center({0, -700}, {620, 190}),
                              {palette::kOrange, 80, "", true, false}, [end] {
                                if (end) end->OnRetryButtonPressed();
                              });
  panel->nextButton->gameObject()->SetActive(false);
  panel->retryButton->gameObject()->SetActive(false);
  // Home, beside next and retry and shown with them: back to the HUD with the stored level.
  ButtonStyle home{palette::kGreyBlue, 60, "house", true, true};
  // Its right edge at -345 leaves 35 units to the left edge of next or retry at -310.
  panel->homeButton = Button(content, "HomeButton", "", Center({-415, -700}, {140, 140}), home, [end] {
    if (end) end->OnHomeButtonPressed();
  });
  panel->homeButton->gameObject()->SetActive(false);

  ui::RectTransform* marker = Box(content, "NewItem", Center({300, -110}, {44, 44}));
  Shape(marker, Color::FromHex(0xFF4D5E), 22);
  marker->gameObject()->SetActive(false);
  panel->new_item_indicator = marker->gameObject();
  // BuildGameScene creates the data manager before the panels, so it is normally found here.
  // Without one the marker is not handed over and stays hidden as built.
  if (DataManager* data = DataManager::Instance()) data->AddNewItemMarker(marker->gameObject());
  return panel;
}

}  // namespace airside::game
