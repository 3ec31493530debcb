/*
 * Collects a yes or no through a check box and passes it to MirelCore when the confirm button is
 * pressed. ConsentButtonPressed flips consented, which decides both the button colours and the
 * call that OkButtonPressed makes. Awake hides the panel and Open shows it.
 */
#include "game/sdk/gdpr_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/sdk/mirel_core.h"

namespace MirelSdk {

void GDPRPanel::Awake() {
  if (gdprPanel) gdprPanel->SetActive(false);
  if (consentCheck) consentCheck->SetActive(false);
  if (airside::ui::Button* confirm = confirmButton.Get()) {
    if (!confirmImage) confirmImage = confirm->GetComponent<airside::ui::Image>();
    // Only direct children are searched, and with several named "Shadow" the last one is kept. An
    // image assigned beforehand is left alone.
    if (!confirmShadow)
      for (airside::Transform* child : confirm->transform()->children())
        if (child->gameObject()->name == "Shadow")
          confirmShadow = child->gameObject()->GetComponent<airside::ui::Image>();
  }
  // Comes after the lookups, since SetOkColor paints through confirmImage and confirmShadow.
  SetOkColor(false);
}

void GDPRPanel::Open() {
  if (gdprPanel) gdprPanel->SetActive(true);
  airside::Log::Info("[MirelAds] consent panel opened");
}

bool GDPRPanel::isOpen() const { return gdprPanel && gdprPanel->activeSelf(); }

void GDPRPanel::ConsentButtonPressed() {
  consented = !consented;
  if (consentCheck) consentCheck->SetActive(consented);
  // Stays pressable when the box is unticked again, so a tick followed by an untick can still be
  // confirmed as a refusal.
  if (airside::ui::Button* confirm = confirmButton.Get()) confirm->interactable = true;
  SetOkColor(consented);
}

void GDPRPanel::OkButtonPressed() {
  // The panel closes even when no MirelCore exists; the answer is then only logged.
  if (gdprPanel) gdprPanel->SetActive(false);
  // An unticked box is a refusal: storing it as consent would record an agreement nobody gave.
  MirelCore* core = MirelCore::instance();
  airside::Log::Info(std::string("[MirelAds] consent ") + (consented ? "given" : "refused"));
  if (core && consented) core->HasConsent();
  else if (core) core->RefusesConsent();
  else airside::Log::Warning("[MirelAds] consent confirmed without a bootstrap object; ignored");
}

void GDPRPanel::OpenPrivacySettings() {
  std::string url = airside::Settings::Get(MirelCore::kPrivacyPolicySetting, MirelCore::kDefaultPrivacyPolicyUrl);
  if (!airside::UrlOpener::OpenURL(url)) airside::Log::Warning("Privacy policy address refused: " + url);
}

void GDPRPanel::SetOkColor(bool on) {
  airside::Color face = on ? onColor : offColor;
  airside::Color shadow = on ? onShadowColor : offShadowColor;
  if (airside::ui::Image* image = confirmImage.Get()) {
    image->color = face;
    if (!confirmShadow) image->bottomEdgeColor = shadow;
  }
  if (airside::ui::Image* s = confirmShadow.Get()) s->color = shadow;
}

}  // namespace MirelSdk
