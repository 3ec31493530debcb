#include "game/sdk/local_ad_screen.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sdk/local_mediation_sdk.h"
#include "game/sdk/sdk_services.h"

namespace MirelSdk {

using airside::Color;
using airside::Transform;
using airside::vec2;
using airside::ui::Button;
using airside::ui::Image;
using airside::ui::RectTransform;
using airside::ui::Text;
using airside::ui::TextAnchor;

void LocalAdScreen::Build(Transform* canvas) {
  RectTransform* root = RectTransform::Create("LocalAdScreen", canvas);
  root->Stretch();
  root->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x263238);
  screen = root->gameObject();

  auto text = [&](const char* name, vec2 pos, float size) {
    RectTransform* r = RectTransform::Create(name, root);
    r->anchoredPosition = pos;
    r->sizeDelta = {1000, 200};
    Text* t = r->gameObject()->AddComponent<Text>();
    t->color = Color::White();
    t->fontSize = size;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
  };
  title = text("Title", {0, 200}, 90);
  countdown = text("Countdown", {0, -40}, 70);

  RectTransform* close = RectTransform::Create("CloseButton", root);
  close->SetAnchors({1, 1}, {1, 1});
  close->anchoredPosition = {-120, -160};
  close->sizeDelta = {150, 150};
  Image* img = close->gameObject()->AddComponent<Image>();
  img->color = Color::FromHex(0x78909C);
  img->cornerRadius = 75;
  closeButton = close->gameObject()->AddComponent<Button>();
  RectTransform* x = RectTransform::Create("X", close);
  x->Stretch();
  Text* xt = x->gameObject()->AddComponent<Text>();
  xt->text = "X";
  xt->fontSize = 80;
  xt->bold = true;
  xt->color = Color::White();
  xt->alignment = TextAnchor::MiddleCenter;
  xt->raycastTarget = false;
  closeButton->onClick.AddListener([] {
    if (LocalMediationSdk* sdk = SdkServices::Get().localMediation()) sdk->Close(false);
  });
  screen->SetActive(false);
}

void LocalAdScreen::Update() {
  LocalMediationSdk* sdk = SdkServices::Get().localMediation();
  bool up = sdk && sdk->showing();
  if (!screen) return;
  if (screen->activeSelf() != up) screen->SetActive(up);
  if (!up) return;
  bool rewarded = sdk->showingFormat() == LocalMediationSdk::Format::Rewarded;
  if (Text* t = title.Get()) t->text = rewarded ? "Test rewarded video" : "Test interstitial";
  if (Text* c = countdown.Get()) {
    int left = int(std::ceil(sdk->showingSecondsLeft()));
    c->text = left > 0 ? (rewarded ? "Reward in " : "Closes in ") + std::to_string(left) : "";
  }
}

}  // namespace MirelSdk
