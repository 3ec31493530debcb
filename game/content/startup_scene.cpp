/*
 * Builds the start-up scene in code: a loading screen that ends with the scene, and service
 * objects that outlive it. Small helpers make boxes, dim layers, captions and buttons, and two
 * larger builders assemble the consent card and the waiting overlay from them. These builders also
 * store the finished objects in the fields of the component they serve. The bootstrap object stays
 * inactive meanwhile, so its components wake with their fields filled.
 */
#include "game/content/startup_scene.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/loading_screen.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/gdpr_panel.h"
#include "game/sdk/local_ad_screen.h"
#include "game/sdk/cross_manager.h"
#include "game/sdk/mirel_ads_core.h"
#include "game/sdk/mirel_core.h"
#include "game/sdk/on_ad_panel.h"

namespace airside::game {

using ui::Button;
using ui::Canvas;
using ui::Image;
using ui::RectTransform;
using ui::Text;
using ui::TextAnchor;

namespace {

const Color kCard = Color::FromHex(0xFFFFFF);
const Color kInk = Color::FromHex(0x323232);
const Color kDim{0, 0, 0, 0.55f};

// Both anchors sit on one point of the parent, so sizeDelta is the whole size and position is an
// offset from that point. Anchor {0.5, 1} with position {0, -120}, as for the title, means 120
// below the middle of the card's top edge.
RectTransform* Box(const char* name, RectTransform* parent, vec2 anchor, vec2 position, vec2 size) {
  RectTransform* r = RectTransform::Create(name, parent);
  r->SetAnchors(anchor, anchor);
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

RectTransform* FullScreen(const char* name, RectTransform* parent, Color color) {
  RectTransform* r = RectTransform::Create(name, parent);
  r->Stretch();
  r->gameObject()->AddComponent<Image>()->color = color;
  return r;
}

// The text goes on the box's own object and takes no pointer hits, so a press on a button's
// caption still reaches the button.
Text* Label(RectTransform* box, const std::string& text, float size, bool bold, Color color = kInk) {
  Text* t = box->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

Button* RoundButton(const char* name, RectTransform* parent, vec2 position, vec2 size, Color color,
                    const std::string& label) {
  RectTransform* r = Box(name, parent, {0.5f, 0.5f}, position, size);
  Image* img = r->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = 36;
  img->bottomEdge = 14;
  Button* b = r->gameObject()->AddComponent<Button>();
  // The caption gets a child object because this one already carries the Image; stretched, it
  // follows the button's size.
  RectTransform* text = RectTransform::Create("Label", r);
  text->Stretch();
  Text* t = Label(text, label, 64, true, Color::White());
  t->outline = true;
  return b;
}

// The consent card: a check box, the privacy link and the confirm button. Lives on the bootstrap object.
void BuildConsentPanel(MirelSdk::GDPRPanel* gdpr, RectTransform* canvas) {
  RectTransform* root = FullScreen("GDPRPanel", canvas, kDim);
  // The whole layer is handed over, not just the card, so switching this object off also removes
  // the dimming.
  gdpr->gdprPanel = root->gameObject();
  RectTransform* card = Box("Card", root, {0.5f, 0.5f}, {0, 0}, {900, 1100});
  Image* cardImage = card->gameObject()->AddComponent<Image>();
  cardImage->color = kCard;
  cardImage->cornerRadius = 48;
  Label(Box("Title", card, {0.5f, 1}, {0, -120}, {800, 130}), "Your privacy", 96, true);
  Text* body = Label(Box("Body", card, {0.5f, 1}, {0, -390}, {780, 380}),
                     "We and our ad partners use your device's identifier to show you ads that fit you and to "
                     "measure how the game is used. Tick the box to agree, or press OK without it to say no.",
                     44, false);
  body->alignment = TextAnchor::UpperCenter;

  RectTransform* check = Box("ConsentToggle", card, {0.5f, 0.5f}, {-300, -20}, {140, 140});
  Image* checkBox = check->gameObject()->AddComponent<Image>();
  checkBox->color = Color::FromHex(0xE0E0E0);
  checkBox->cornerRadius = 24;
  checkBox->outline = true;
  Button* toggle = check->gameObject()->AddComponent<Button>();
  RectTransform* mark = Box("Check", check, {0.5f, 0.5f}, {0, 0}, {90, 90});
  Image* markImage = mark->gameObject()->AddComponent<Image>();
  markImage->color = Color::FromHex(0x4CAF50);
  markImage->cornerRadius = 18;
  // The tick lies over the box, so it must let presses through or the middle of the box would not
  // toggle.
  markImage->raycastTarget = false;
  Label(Box("ToggleLabel", card, {0.5f, 0.5f}, {90, -20}, {560, 140}), "I agree", 60, true)->alignment =
      TextAnchor::MiddleLeft;
  // Only the mark is handed over as the check, so it can be shown or hidden while the box stays in
  // place and pressable.
  gdpr->consentCheck = mark->gameObject();
  gdpr->consentButton = toggle;

  Button* privacy = RoundButton("PrivacyButton", card, {0, -205}, {600, 140}, Color::FromHex(0x7A8CA8),
                                "Privacy Policy");
  Button* confirm = RoundButton("ConfirmButton", card, {0, -390}, {600, 160}, gdpr->offColor, "OK");
  // OK works from the start: pressed unticked it is the player's refusal (rewarded videos only).
  gdpr->confirmButton = confirm;

  // The listeners hold a checked reference instead of the raw pointer, so a press that arrives
  // after the panel is destroyed does nothing.
  Ref<MirelSdk::GDPRPanel> ref(gdpr);
  toggle->onClick.AddListener([ref] { if (ref) ref->ConsentButtonPressed(); });
  confirm->onClick.AddListener([ref] { if (ref) ref->OkButtonPressed(); });
  privacy->onClick.AddListener([ref] { if (ref) ref->OpenPrivacySettings(); });
}

// The waiting overlay behind a closing rewarded video: a dim layer with two gears.
void BuildWaitingOverlay(MirelSdk::OnAdPanel* panel, RectTransform* canvas) {
  RectTransform* root = FullScreen("OnAdPanel", canvas, kDim);
  panel->onAdPanel = root->gameObject();
  // Each gear is a rounded square whose corner radius scales with its size: 220 gives 39.6 and 130
  // gives 23.4, so both keep the same proportions.
  auto gear = [&](const char* name, vec2 pos, float size, Color color) {
    RectTransform* g = Box(name, root, {0.5f, 0.5f}, pos, {size, size});
    Image* img = g->gameObject()->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = size * 0.18f;
    img->outline = true;
    img->outlineColor = Color::FromHex(0x455A64);
    return g->transform();
  };
  panel->center_gear = gear("CenterGear", {0, 0}, 220, Color::FromHex(0xFFC107));
  panel->top_gear = gear("TopGear", {150, 170}, 130, Color::FromHex(0xFF9800));
}

}  // namespace

void BuildStartupScene(Scene&) {
  // The loading screen belongs to this scene and goes with it.
  Canvas* loadingCanvas = Canvas::Create("LoadingCanvas", 0);
  LoadingScreen loadingScreen = BuildLoadingScreen(loadingCanvas->rectTransform());

  // The bootstrap object survives into the game scene with its ads, consent panel, overlay and tracker.
  GameObject* core = GameObject::Create("MirelCore");
  core->SetActive(false);  // fields first, then the creation callbacks
  auto* gdpr = core->AddComponent<MirelSdk::GDPRPanel>();
  auto* overlay = core->AddComponent<MirelSdk::OnAdPanel>();
  core->AddComponent<MirelSdk::Advertisements>();
  core->AddComponent<MirelSdk::EventTracker>();
  auto* mirel = core->AddComponent<MirelSdk::MirelCore>();
  mirel->reviewStartLevel = 3;
  mirel->reviewLoopCount = 5;
  mirel->useMirelTracker = Settings::GetBool("tracker.enabled", true);
  // The label hangs under the loading canvas, not under core, so it does not outlive the scene
  // with the rest.
  mirel->loading = loadingScreen.label->gameObject();

  Canvas* sdkCanvas = Canvas::Create("MirelCanvas", 100);
  // Under core, the canvas stays inactive while it is filled and later survives together with the
  // components that point into it.
  sdkCanvas->transform()->SetParent(core->transform(), false);
  BuildConsentPanel(gdpr, sdkCanvas->rectTransform());
  BuildWaitingOverlay(overlay, sdkCanvas->rectTransform());
  // A headless run gets no such component, so code that looks for it must accept its absence.
  if (!Engine::Current().headless)
    core->AddComponent<MirelSdk::LocalAdScreen>()->Build();
  // Must stay after both builders: activating earlier would run the creation callbacks while the
  // panel and button fields are still unset.
  core->SetActive(true);
  // Our own ads, for when mediation has none: they survive into the game scene like the bootstrap.
  GameObject::Create("MirelAdsCore")->AddComponent<MirelSdk::MirelAdsCore>();
  // The promotion window of our other games, shown by the panels; it too survives into the game scene.
  CrossManager::Create();
}

}  // namespace airside::game
