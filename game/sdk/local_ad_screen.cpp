/*
 * Draws the test ads that LocalMediationSdk reports as showing, and holds no ad state of its own.
 * Build creates the whole widget tree once and leaves it hidden; Update then polls the mediation
 * every frame, shows or hides the screen to match, and rewrites texts, colours and fill amounts
 * from the time left. Closing runs the other way: the button tells the mediation, and the screen
 * disappears when the next Update finds nothing showing. Style adds the sprites on the first frame
 * an ad is up.
 */
#include "game/sdk/local_ad_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sdk/local_mediation_sdk.h"
#include "game/sdk/sdk_services.h"
#include "engine/ui/ui_sprites.h"

namespace MirelSdk {

using airside::Color;
using airside::vec2;
using airside::ui::Button;
using airside::ui::Canvas;
using airside::ui::Image;
using airside::ui::RectTransform;
using airside::ui::Text;
using airside::ui::TextAnchor;

namespace {

constexpr float kMargin = 48;
constexpr float kCorner = 150;  // close button and countdown chip
constexpr float kCardWidth = 936, kCardHeight = 1180;
const Color kBackdrop = Color::FromHex(0x11161C);
const Color kInk = Color::FromHex(0x263238);
const Color kYellow = Color::FromHex(0xFFC107);
const Color kGreyBlue = Color::FromHex(0x78909C);
const Color kInterstitialCard = Color::FromHex(0x4FC3F7);
const Color kRewardedCard = Color::FromHex(0xFF9800);

// Both anchors get the same point, so the box keeps its given size instead of stretching with its
// parent. pos is the offset of the pivot from that point.
RectTransform* Box(const char* name, RectTransform* parent, vec2 anchor, vec2 pivot, vec2 pos, vec2 size) {
  RectTransform* r = RectTransform::Create(name, parent);
  r->SetAnchors(anchor, anchor);
  r->pivot = pivot;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

// Pictures ignore the pointer unless asked otherwise. Only the backdrop and the close button ask
// for it, so decoration never takes a touch away from the button.
Image* Fill(RectTransform* r, Color color, float radius, bool catchesPointer = false) {
  Image* img = r->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  img->raycastTarget = catchesPointer;
  return img;
}

Text* Label(RectTransform* r, float size, bool bold, Color color = Color::White()) {
  Text* t = r->gameObject()->AddComponent<Text>();
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

Text* Centered(const char* name, RectTransform* parent, vec2 pos, vec2 size, float fontSize, bool bold) {
  return Label(Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size), fontSize, bold);
}

}  // namespace

// Call once before the first ad: until screen exists, Update returns without drawing. Only screen
// is switched off at the end, not this object or the canvas, so Update keeps running and can bring
// it back.
void LocalAdScreen::Build() {
  Canvas* canvas = Canvas::Create("LocalAdCanvas", kSortingOrder);
  canvas->transform()->SetParent(transform(), false);
  RectTransform* root = RectTransform::Create("LocalAdScreen", canvas->rectTransform());
  root->Stretch();
  Fill(root, kBackdrop, 0, true);  // catches every touch meant for the game below
  screen = root->gameObject();

  // The extra 30 puts the badge on the same centre line as the corner controls: 48 + 30 + 90 / 2 =
  // 123 below the top edge, and 48 + 150 / 2 = 123 for the chip.
  RectTransform* badge = Box("AdBadge", root, {0, 1}, {0, 1}, {kMargin, -kMargin - 30}, {150, 90});
  Fill(badge, kYellow, 22);
  RectTransform* badgeText = RectTransform::Create("Label", badge);
  badgeText->Stretch();
  Label(badgeText, 60, true, kInk)->text = "AD";

  RectTransform* cardRect = Box("Creative", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {kCardWidth, kCardHeight});
  card = Fill(cardRect, kInterstitialCard, 48);
  card->bottomEdge = 18;
  title = Centered("Title", cardRect, {0, 330}, {860, 260}, 96, true);
  title->outline = true;
  RectTransform* disc = Box("Play", cardRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {300, 300});
  // A radius of half the 300 side makes the square a disc.
  Fill(disc, Color(1, 1, 1, 0.9f), 150);
  RectTransform* playRect = RectTransform::Create("Icon", disc);
  playRect->Stretch({70, 70}, {70, 70});
  playIcon = Fill(playRect, kInk, 0);
  Centered("Sponsor", cardRect, {0, -370}, {860, 100}, 44, false)->text = "Local test mediation";

  // The card is centred at y = 20, so its lower edge lies at 20 - 590 = -570. The track is centred
  // at -630 and 24 high, which leaves a gap of 48 below the card; moving or resizing the card
  // changes that gap.
  RectTransform* track = Box("ProgressTrack", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kCardHeight / 2 - 40},
                             {kCardWidth, 24});
  Fill(track, Color::FromHex(0x37474F), 12);
  RectTransform* bar = RectTransform::Create("Progress", track);
  bar->Stretch();
  progress = Fill(bar, kYellow, 12);
  progress->type = airside::ui::ImageType::Filled;
  progress->fillMethod = airside::ui::FillMethod::Horizontal;
  progress->fillOrigin = int(airside::ui::OriginHorizontal::Left);

  hint = Centered("Hint", root, {0, -kCardHeight / 2 - 130}, {1000, 110}, 48, true);

  // The countdown chip: a ring that empties as the ad runs, with the seconds left.
  RectTransform* chip = Box("Countdown", root, {1, 1}, {1, 1}, {-kMargin, -kMargin}, {kCorner, kCorner});
  Fill(chip, Color::FromHex(0x263238, 0.9f), kCorner / 2);
  RectTransform* ring = RectTransform::Create("Ring", chip);
  ring->Stretch();
  countdownRing = Fill(ring, kYellow, 0);
  countdownRing->type = airside::ui::ImageType::Filled;
  countdownRing->fillMethod = airside::ui::FillMethod::Radial360;
  countdownRing->fillOrigin = int(airside::ui::Origin360::Top);
  RectTransform* seconds = RectTransform::Create("Seconds", chip);
  seconds->Stretch();
  countdown = Label(seconds, 66, true);

  // Takes exactly the chip's rectangle. Update keeps the two apart, by showing one at a time for
  // an interstitial and by moving the chip aside for a rewarded video.
  RectTransform* close = Box("CloseButton", root, {1, 1}, {1, 1}, {-kMargin, -kMargin}, {kCorner, kCorner});
  Image* closeFace = Fill(close, kGreyBlue, kCorner / 2, true);
  closeFace->bottomEdge = 10;
  closeFace->outline = true;
  closeFace->outlineColor = Color::FromHex(0x455A64);
  closeButton = close->gameObject()->AddComponent<Button>();
  RectTransform* x = RectTransform::Create("X", close);
  x->Stretch({28, 28}, {28, 28});
  Fill(x, Color::White(), 0);
  // The mediation is looked up at the click rather than captured, so no pointer to it is kept
  // here. Nothing is hidden directly; Update follows showing().
  closeButton->onClick.AddListener([] {
    if (LocalMediationSdk* sdk = SdkServices::Current().localMediation()) sdk->CloseByPlayer();
  });

  if (LocalMediationSdk* sdk = SdkServices::Current().localMediation()) sdk->playerCloses = true;
  screen->SetActive(false);
}

// The pictures come from the interface icons, which the game scene registers: fetched at the first show.
void LocalAdScreen::Style() {
  // Set before the loads, so the sprites are requested once even if one of them cannot be found.
  styled_ = true;
  if (Image* i = playIcon.Get()) i->sprite = airside::ui::UiSprites::Load("play"), i->color = kInk;
  if (Image* r = countdownRing.Get()) r->sprite = airside::ui::UiSprites::Load("ring");
  if (Button* b = closeButton.Get())
    if (airside::Transform* x = b->transform()->Find("X"))
      if (Image* i = x->gameObject()->GetComponent<Image>()) i->sprite = airside::ui::UiSprites::Load("close");
}

// Turns false again as soon as the ad is closed, because it also requires showing().
bool LocalAdScreen::finished() const {
  LocalMediationSdk* sdk = SdkServices::Current().localMediation();
  return sdk && sdk->showing() && sdk->showingWatched();
}

void LocalAdScreen::Update() {
  LocalMediationSdk* sdk = SdkServices::Current().localMediation();
  bool up = sdk && sdk->showing();
  if (!screen) return;
  if (screen->activeSelf() != up) screen->SetActive(up);
  if (!up) return;
  if (!styled_) Style();
  bool rewarded = sdk->showingFormat() == LocalMediationSdk::Format::Rewarded;
  double left = sdk->showingSecondsLeft();
  // The lower bound keeps the division below defined when an ad reports a duration of zero.
  double duration = std::max(0.001, sdk->showingDuration());
  bool done = sdk->showingWatched();
  // Share of the ad still to run, held within 0 and 1. With 12 s left of 30 it is 0.4: the ring is
  // 0.4 full and the progress bar 1 - 0.4 = 0.6.
  float fraction = float(std::clamp(left / duration, 0.0, 1.0));

  if (Text* t = title.Get()) t->text = rewarded ? "Test rewarded video" : "Test interstitial";
  if (Image* c = card.Get()) c->color = rewarded ? kRewardedCard : kInterstitialCard;
  if (Image* p = progress.Get()) p->fillAmount = 1 - fraction;
  if (Text* h = hint.Get())
    h->text = rewarded ? (done ? "Reward earned! Close the ad to collect it" : "Watch to the end for your reward") : "";

  // An interstitial's close button takes the chip's place when the countdown ends; a rewarded video keeps
  // its close button in the corner and the chip beside it.
  Button* close = closeButton.Get();
  // Compared first, so SetActive is called only on a change and not every frame. The button is
  // hidden in just one case: an interstitial still counting down.
  if (close && close->gameObject()->activeSelf() != (rewarded || done)) close->gameObject()->SetActive(rewarded || done);
  if (Text* c = countdown.Get()) {
    airside::GameObject* chip = c->transform()->parent()->gameObject();
    // The chip should be active exactly while the ad is not done, so equality here means it is in
    // the wrong state.
    if (chip->activeSelf() == done) chip->SetActive(!done);
    // For a rewarded video the chip sits at -48 - 150 - 30 = -228, which is one button width and a
    // gap of 30 to the left of the close button; otherwise it is in the corner at -48.
    if (auto* rect = chip->GetComponent<RectTransform>())
      rect->anchoredPosition = {rewarded ? -kMargin - kCorner - 30 : -kMargin, -kMargin};
    // Rounded up, so 4.2 s reads 5 and the last fraction of a second still reads 1; 0 appears only
    // when the time is gone.
    c->text = std::to_string(int(std::ceil(left)));
  }
  if (Image* r = countdownRing.Get()) r->fillAmount = fraction;
}

}  // namespace MirelSdk
