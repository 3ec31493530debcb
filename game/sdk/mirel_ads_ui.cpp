// The screen layout of an in-house ad: the video full screen with its mute button and countdown, the skip
// and install buttons, and the end card with the animation, the promoted game's name and icon, a pulsing
// install button and the close button. Built in code as a template so each ad is a fresh copy.
#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/sdk/ad_screen_builders.h"
#include "game/sdk/mirel_ads_presenter.h"

namespace MirelSdk::Ads {

using airside::Color;
using airside::GameObject;
using airside::vec2;
using airside::ui::Button;
using airside::ui::CanvasGroup;
using airside::ui::Image;
using airside::ui::RectTransform;
using airside::ui::Text;
using airside::ui::TextAnchor;
using airside::ui::UiSprites;

namespace {

constexpr int kSortingOrder = 300;  // above the game, its panels and the waiting overlay
constexpr float kCorner = 150;      // close, mute and countdown: at least a thumb wide
constexpr float kMargin = 48;
const Color kInk = Color::FromHex(0x263238);
const Color kGreen = Color::FromHex(0x43A047);
const Color kYellow = Color::FromHex(0xFFC107);

using adscreen::Box;
using adscreen::Fill;

Text* Label(RectTransform* r, const std::string& text, float size, Color color = Color::White()) {
  Text* t = adscreen::Label(r, size, true, color);
  t->text = text;
  return t;
}

template <class Part> Part* MakePart(const char* name, RectTransform* parent) {
  RectTransform* r = RectTransform::Create(name, parent);
  r->Stretch();
  r->gameObject()->AddComponent<CanvasGroup>();
  return r->gameObject()->AddComponent<Part>();
}

Button* RoundButton(const char* name, RectTransform* parent, vec2 anchor, vec2 pos, const char* icon, Color face) {
  RectTransform* r = Box(name, parent, anchor, anchor, pos, {kCorner, kCorner});
  Image* img = Fill(r, face, kCorner / 2, true);
  img->outline = true;
  img->outlineColor = Color::FromHex(0x1C262B);
  RectTransform* glyph = RectTransform::Create("Icon", r);
  glyph->Stretch({32, 32}, {32, 32});
  Fill(glyph, Color::White())->sprite = UiSprites::Load(icon);
  return r->gameObject()->AddComponent<Button>();
}

void Build(GameObject& root) {
  RectTransform* rootRect = root.AddComponent<RectTransform>();
  root.AddComponent<airside::ui::Canvas>()->sortingOrder = kSortingOrder;
  auto* core = root.AddComponent<AdCore>();

  // Black behind everything; it also keeps every touch away from the game below.
  RectTransform* backdrop = RectTransform::Create("Background", rootRect);
  backdrop->Stretch();
  Fill(backdrop, Color::FromHex(0x000000), 0, true);
  auto* backdropGroup = backdrop->gameObject()->AddComponent<CanvasGroup>();

  RectTransform* layer = RectTransform::Create("ResponsiveLayer", rootRect);
  layer->Stretch();
  core->responsiveLayer = layer;
  // Width markers at the layer's sides, height markers at its top and bottom, inset so that the measured
  // width (the animation's side) leaves room below it for the icon, name and install button.
  const vec2 helperAnchors[4] = {{0, 0.5f}, {0.5f, 1}, {1, 0.5f}, {0.5f, 0}};
  const vec2 helperOffsets[4] = {{90, 0}, {0, -90}, {-90, 0}, {0, 90}};
  for (int i = 0; i < 4; ++i)
    core->sizeHelpers[size_t(i)] = Box("SizeHelper", layer, helperAnchors[i], {0.5f, 0.5f}, helperOffsets[i], {1, 1});

  // The video, full layer, its mute button in the top-left corner.
  auto* video = MakePart<Video>("Video", layer);
  video->background = backdropGroup;
  RectTransform* videoRect = video->GetComponent<RectTransform>();
  RectTransform* surface = RectTransform::Create("Surface", videoRect);
  surface->Stretch();
  video->surface = Fill(surface, Color::Black());
  video->videoPlayer = video->gameObject()->AddComponent<airside::VideoPlayer>();
  video->muteButton = RoundButton("MuteButton", videoRect, {0, 1}, {kMargin, -kMargin}, "sound_on",
                                  Color::FromHex(0x37474F, 0.85f));
  video->muteIcon = video->muteButton->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
  video->sound_on = UiSprites::Load("sound_on");
  video->sound_off = UiSprites::Load("sound_off");

  // The countdown in the top-right corner; skip takes its place when it runs out.
  auto* timer = MakePart<Timer>("Timer", layer);
  RectTransform* chip = Box("Chip", timer->GetComponent<RectTransform>(), {1, 1}, {1, 1}, {-kMargin, -kMargin},
                            {kCorner, kCorner});
  Fill(chip, Color::FromHex(0x263238, 0.9f), kCorner / 2);
  RectTransform* seconds = RectTransform::Create("Seconds", chip);
  seconds->Stretch();
  timer->time = Label(seconds, "5", 66);

  auto* skip = MakePart<SkipButton>("SkipButton", layer);
  RectTransform* skipPivot = Box("Pivot", skip->GetComponent<RectTransform>(), {1, 1}, {1, 1},
                                 {-kMargin, -kMargin - kCorner - 30}, {300, kCorner});
  Fill(skipPivot, Color::FromHex(0x263238, 0.9f), 40, true);
  Label(Box("Label", skipPivot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, kCorner}), "SKIP", 60);
  skip->pivot = skipPivot;
  skip->button = skipPivot->gameObject()->AddComponent<Button>();

  // Install, sliding in at the bottom with the promoted game's icon.
  auto* store = MakePart<StoreButton>("StoreButton", layer);
  RectTransform* storePivot = Box("Pivot", store->GetComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0},
                                  {0, 120}, {760, 190});
  Image* storeFace = Fill(storePivot, kGreen, 40, true);
  storeFace->bottomEdge = 14;
  RectTransform* storeIcon = Box("Icon", storePivot, {0, 0.5f}, {0, 0.5f}, {20, 0}, {150, 150});
  store->iconImage = Fill(storeIcon, Color::White(), 28);
  Label(Box("Label", storePivot, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 0}, {520, 150}), "INSTALL", 80);
  store->pivot = storePivot;
  store->button = storePivot->gameObject()->AddComponent<Button>();

  // The end card.
  auto* card = MakePart<EndCard>("EndCard", layer);
  RectTransform* cardRect = card->GetComponent<RectTransform>();
  Fill(cardRect, Color::FromHex(0x1E88E5), 0, true);
  // From the top: the animation below the close button's row, the icon, the name; install at the bottom.
  RectTransform* gif = Box("Gif", cardRect, {0.5f, 1}, {0.5f, 1}, {0, -180}, {860, 860});
  core->gif = gif;
  card->card = Fill(gif, Color::White(), 36);
  RectTransform* icon = Box("Icon", cardRect, {0.5f, 1}, {0.5f, 0.5f}, {0, -1180}, {160, 160});
  card->iconImage = Fill(icon, Color::White(), 40);
  card->gameName = Label(Box("GameName", cardRect, {0.5f, 1}, {0.5f, 0.5f}, {0, -1320}, {960, 100}), "", 72);
  card->gameName->outline = true;
  RectTransform* button = Box("InstallButton", cardRect, {0.5f, 0}, {0.5f, 0.5f}, {0, 130}, {680, 180});
  RectTransform* fx = RectTransform::Create("Fx", button);  // child 0
  fx->Stretch();
  for (vec2 spot : {vec2{-320, 0}, vec2{320, 0}, vec2{0, 80}, vec2{-200, 80}, vec2{200, 80}})
    Box("Emitter", fx, {0.5f, 0.5f}, {0.5f, 0.5f}, spot, {10, 10});
  RectTransform* shadow = RectTransform::Create("Shadow", button);  // child 1
  shadow->Stretch();
  Fill(shadow, Color::FromHex(0xFFFFFF, 0.25f), 60);
  RectTransform* face = RectTransform::Create("Background", button);  // child 2
  face->Stretch();
  Image* faceImage = Fill(face, kYellow, 60, true);
  faceImage->bottomEdge = 16;
  Label(RectTransform::Create("Label", face), "PLAY NOW", 80, kInk)->GetComponent<RectTransform>()->Stretch();
  card->button = button->gameObject()->AddComponent<Button>();
  card->fxHolder = fx;
  card->buttonShadow = shadow;
  card->buttonBackground = face;
  RectTransform* particle = Box("ParticleSample", cardRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  card->particleSample = Fill(particle, kYellow);
  card->particleSample->sprite = UiSprites::Load("star");
  particle->gameObject()->SetActive(false);

  auto* close = MakePart<CloseButton>("CloseButton", layer);
  close->button = RoundButton("Button", close->GetComponent<RectTransform>(), {1, 1}, {-kMargin, -kMargin}, "close",
                              Color::FromHex(0x78909C));
}

}  // namespace

void RegisterMirelAdsTemplate() {
  if (!airside::Templates::Exists(AdCore::kTemplate)) airside::Templates::Register(AdCore::kTemplate, Build);
}

}  // namespace MirelSdk::Ads
