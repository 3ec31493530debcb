// The slot machine's layout: a cabinet with three reel windows, the lever at its side, the free and the
// video turn buttons under it with the rest time, and the four symbol templates the reels are built from.
#include "engine/content/templates.h"
#include "engine/tween/tweens.h"
#include "game/content/panels/level_panels.h"
#include "game/content/panels/panel_widgets.h"
#include "game/ui/jackpot_panel.h"
#include "game/ui/replay_effect.h"

namespace airside::game {

using namespace widgets;

namespace {

const Color kBackdrop{0.07f, 0.1f, 0.18f, 1};
const Color kCabinet = Color::FromHex(0xD9434F);
const Color kCabinetDark = Color::FromHex(0xA82F3B);
const Color kGold = Color::FromHex(0xFFC83D);
const Color kReelBack = Color::FromHex(0xFFF8EA);

constexpr float kSymbolSize = 190;
// Three reels and two gaps make 3 * 250 + 2 * 22 = 794, which fits the 900 wide cabinet. A row is
// 190 * 1.2 = 228 high, so the window is 684.
constexpr float kReelWidth = 250;
constexpr float kReelGap = 22;
// Three rows are seen: the middle one and one either side.
constexpr float kWindowHeight = kSymbolSize * 1.2f * 3;

// A symbol: an element of the symbol size with its pictures; the reel fades it through its canvas group.
void RegisterSymbol(const std::string& name, std::function<void(ui::RectTransform*)> paint) {
  // The lambda keeps its own copy of paint, because the template is run after this call has
  // returned.
  Templates::Register(name, [paint](GameObject& root) {
    auto* rect = root.AddComponent<ui::RectTransform>();
    // The size is set before painting, so the pictures are placed in an element of 190 by 190.
    rect->sizeDelta = vec2(kSymbolSize);
    root.AddComponent<ui::CanvasGroup>();
    paint(rect);
  });
}

// These names must match the strings in the panel's imagesPref, letter for letter. Within a
// symbol, later pictures lie over earlier ones: the glow comes first and the top coin last.
void RegisterSymbols() {
  RegisterSymbol("SlotMachineItem_chest", [](ui::RectTransform* r) { Icon(r, "Chest", "chest", Center({0, 0}, vec2(176))); });
  RegisterSymbol("SlotMachineItem_coin0", [](ui::RectTransform* r) { Icon(r, "Coin", "coin", Center({0, 0}, vec2(120))); });
  RegisterSymbol("SlotMachineItem_coin1", [](ui::RectTransform* r) {
    Icon(r, "CoinBack", "coin", Center({-30, 18}, vec2(112)));
    Icon(r, "CoinFront", "coin", Center({30, -18}, vec2(112)));
  });
  RegisterSymbol("SlotMachineItem_coin2", [](ui::RectTransform* r) {
    Icon(r, "Glow", "rays", Center({0, 0}, vec2(190)), Color::FromHex(0xFFE58A));
    Icon(r, "CoinLeft", "coin", Center({-42, -30}, vec2(100)));
    Icon(r, "CoinRight", "coin", Center({42, -30}, vec2(100)));
    Icon(r, "CoinTop", "coin", Center({0, 36}, vec2(100)));
  });
}

}  // namespace

// Registers the symbols, then builds the panel from back to front. The backdrop and the close
// button hang on the root, and the rest hangs on the scene, which can be scaled or hidden as one.
JackpotPanel* BuildJackpotPanel() {
  RegisterSymbols();
  ui::RectTransform* root = PanelRoot("JackpotPanel", 34);
  auto* panel = root->gameObject()->AddComponent<JackpotPanel>();
  Ref<JackpotPanel> machine(panel);
  // The backdrop is opaque and takes touches, so presses beside the buttons don't reach the panels
  // below.
  Shape(root, kBackdrop)->raycastTarget = true;
  panel->imagesPref = {"SlotMachineItem_chest", "SlotMachineItem_coin0", "SlotMachineItem_coin1",
                       "SlotMachineItem_coin2"};
  panel->turnCount = 1;

  ui::RectTransform* scene = Fill(root, "JackpotScene");
  // The effect sits on the scene, so the machine grows from 0.85 while the backdrop keeps covering
  // the whole screen.
  scene->gameObject()->AddComponent<ReplayEffect>()->scaleFrom = 0.85f;
  panel->jackpotScene = scene->gameObject();
  Label(scene, "Title", "JACKPOT", Center({0, 700}, {1000, 150}), 120, true, kGold);

  ui::RectTransform* cabinet = Box(scene, "Cabinet", Center({-30, 130}, {900, 900}));
  Shape(cabinet, kCabinet, 70, 24);
  ui::RectTransform* top = Box(cabinet, "Marquee", Top({0, -30}, {700, 110}));
  Shape(top, kCabinetDark, 40);
  Label(top, "Caption", "3 IN A ROW WINS", Center({0, 0}, {680, 100}), 52, true, kGold);

  // The lever: a stick on the right of the cabinet that swings down as a turn starts.
  ui::RectTransform* lever = Box(scene, "Lever", Center({455, 230}, {40, 360}));
  // The pivot moves to the foot so that the lever swings about its lower end. The position moves
  // with it: centre 230 less half of 360 is 50, which leaves the stick where it was.
  lever->pivot = {0.5f, 0};
  lever->anchoredPosition = {455, 50};
  Shape(lever, Color::FromHex(0x8A97A8), 18);
  Icon(lever, "Knob", "disc", Top({0, 60}, vec2(110)), kGold);
  // Made once and left paused under an id, by which the panel can start it. Without
  // SetAutoKill(false) the tween would be gone after its first run. It also ignores the time
  // scale, so a paused game doesn't stop the lever.
  Tweens::PunchRotation(lever->transform(), vec3(0, 0, -55), 0.8f, 4, 0.6f)
      .SetId(JackpotPanel::kSpinTween)
      .SetAutoKill(false)
      .SetIgnoreTimeScale()
      .Pause();

  ui::RectTransform* reelsHolder = Box(cabinet, "Holder", Center({0, -40}, {3 * kReelWidth + 2 * kReelGap, kWindowHeight}));
  panel->holder = reelsHolder->gameObject();
  // The frame round the winning row: 30 wider than the reels and one row of 228 high. Its fill is
  // fully transparent, so only the gold outline shows.
  ui::RectTransform* middle = Box(reelsHolder, "MiddleRow", Center({0, 0}, {3 * kReelWidth + 2 * kReelGap + 30, kSymbolSize * 1.2f}));
  ui::Image* band = Shape(middle, Color(1, 1, 1, 0), 26);
  band->outline = true;
  band->outlineColor = kGold;
  band->outlineWidth = 10;
  for (int i = 0; i < jackpot::kReels; ++i) {
    // Reel centres fall at -272, 0 and 272. The offset of 1 and the widths above assume three
    // reels, so a change of kReels has to change them too.
    float x = (float(i) - 1) * (kReelWidth + kReelGap);
    ui::RectTransform* window = Box(reelsHolder, "Reel" + std::to_string(i + 1), Center({x, 0}, {kReelWidth, kWindowHeight}));
    Shape(window, kReelBack, 30);
    // One symbol in size and centred in the window, so its middle lies on the middle row.
    ui::RectTransform* content = Box(window, "slot_" + std::to_string(i + 1) + "_content", Center({0, 0}, vec2(kSymbolSize)));
    auto* reel = window->gameObject()->AddComponent<JackpotSlotController>();
    reel->panel = panel;
    reel->itemHolder = content;
    reel->index = i + 1;  // later reels spin longer and so stop later
    panel->slots.push_back(reel);
  }
  // The frame was added before the reel windows and would lie under them; as the last sibling it
  // is drawn over them.
  middle->transform()->SetAsLastSibling();

  // Rays first and the prize second, on the same centre, so the prize stands in front. Both stay
  // hidden until the panel shows them.
  ui::RectTransform* ray = Box(cabinet, "RewardRay", Center({0, -40}, {640, 640}));
  Icon(ray, "Rays", "rays", Center({0, 0}, {640, 640}), Color::FromHex(0xFFE58A));
  ray->gameObject()->SetActive(false);
  panel->rewardRay = ray->gameObject();
  ui::Image* won = Icon(cabinet, "WonItem", "gift", Center({0, -40}, {360, 360}));
  // Keeps the proportions of whatever picture is put into the 360 square.
  won->preserveAspect = true;
  won->gameObject()->SetActive(false);
  panel->watchAndGetReward = won->gameObject();
  panel->coinSpawnPos = cabinet->transform();

  panel->turnButton = Button(scene, "TurnButton", "FREE SPIN", Center({0, -480}, {640, 200}),
                             {palette::kGreen, 80, "", true, false}, [machine] {
                               if (machine) machine->TurnIt();
                             })->gameObject();
  // Has the same place and size as the free button, so only one of the two may be active at a
  // time.
  panel->watchToTurnButton = Button(scene, "WatchToTurnButton", "SPIN", Center({0, -480}, {640, 200}),
                                    {palette::kOrange, 80, "play", true, false}, [machine] {
                                      if (machine) machine->TurnItWithReward();
                                    })->gameObject();
  panel->watchToTurnButton->SetActive(false);
  // Must name the button that is visible at the start, which is the free one.
  panel->currentButton = panel->turnButton;

  ui::RectTransform* rest = Box(scene, "RestTime", Center({0, -650}, {800, 100}));
  // The caption ends at -100 + 220 = 120 and the time starts at 285 - 145 = 140. With one aligned
  // right and the other left, the gap stays 20 as the digits change.
  Label(rest, "Caption", "FREE SPIN IN", Center({-100, 0}, {440, 90}), 50, true, Color::White(),
        ui::TextAnchor::MiddleRight);
  panel->restTimeText = Label(rest, "Time", "", Center({285, 0}, {290, 90}), 58, true, kGold,
                              ui::TextAnchor::MiddleLeft);
  rest->gameObject()->SetActive(false);
  panel->restTimeHolder = rest->gameObject();

  // A child of the root, added after the scene, so it lies on top and doesn't scale with it.
  panel->closeButton = Button(root, "CloseButton", "", TopLeft({40, -150}, {150, 150}),
                              {Color::FromHex(0xFF6B6B), 60, "close", true, true}, [machine] {
                                if (machine) machine->OnCloseButtonPress();
                              })->gameObject();
  return panel;
}

}  // namespace airside::game
