/*
 * Asks a tracking question through an in-game panel and remembers only that it was answered. Awake
 * reads the stored flag and turns Wait into Skip when it is set, ShowPanel does nothing outside
 * Wait, and both answer methods save the flag before they change state and hide the panel.
 */
#include "game/sdk/fake_native.h"

#include "engine/core/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"

namespace MirelSdk {

using airside::PlayerPrefs;

void FakeNative::Awake() {
  state = FakeNativeState::Wait;
  HidePanel();
  CheckAnswer();
}

void FakeNative::CheckAnswer() {
  if (NativeAnswered()) state = FakeNativeState::Skip;
}

bool FakeNative::NativeAnswered() { return PlayerPrefs::GetInt(NATIVE_ANSWERED, 0) == 1; }

void FakeNative::ShowPanel(const std::string& name, const std::string& bodyText, const std::string& consent,
                           const std::string& notConsent) {
  if (state != FakeNativeState::Wait) return;
  if (auto* h = header.Get())
    h->text = "\"" + name + "\"" + " would like permission to track you across apps and websites owned by other companies.";
  if (auto* b = body.Get()) b->text = bodyText;
  if (auto* c = consentButton.Get()) c->text = consent;
  if (auto* n = notConsentButton.Get()) n->text = notConsent;
  if (panel) panel->SetActive(true);
}

void FakeNative::AllowTracking() {
  // The flag is the same for both answers: which one was given lives only in state, so the next
  // start sees Skip.
  PlayerPrefs::SetInt(NATIVE_ANSWERED, 1);
  PlayerPrefs::Save();
  state = FakeNativeState::Allow;
  HidePanel();
}

void FakeNative::DenyTracking() {
  PlayerPrefs::SetInt(NATIVE_ANSWERED, 1);
  PlayerPrefs::Save();
  state = FakeNativeState::Deny;
  HidePanel();
}

void FakeNative::HidePanel() {
  if (panel) panel->SetActive(false);
}

}  // namespace MirelSdk
