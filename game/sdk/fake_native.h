/*
 * Declares a panel whose text references are filled in by ShowPanel and whose state tells whether
 * the question is still open, skipped or answered.
 */
#pragma once
// The tracking pre-prompt, styled like the system's tracking-permission dialog. Answered once per install
// ("native_answered" = 1).
#include <string>

#include "engine/core/component.h"

namespace airside {
class GameObject;
namespace ui {
class Text;
}
}  // namespace airside

namespace MirelSdk {

// Wait is the only state in which ShowPanel opens the panel. Skip means a stored answer was found;
// Allow and Deny mean the answer came in this run.
enum class FakeNativeState { Wait = 0, Skip = 1, Allow = 2, Deny = 3 };

class FakeNative : public airside::Component {
 public:
  static constexpr const char* NATIVE_ANSWERED = "native_answered";

  airside::Ref<airside::GameObject> panel;
  airside::Ref<airside::ui::Text> header;
  airside::Ref<airside::ui::Text> body;
  airside::Ref<airside::ui::Text> consentButton;
  airside::Ref<airside::ui::Text> notConsentButton;
  FakeNativeState state = FakeNativeState::Wait;

  void Awake() override;
  void ShowPanel(const std::string& name, const std::string& bodyText, const std::string& consent,
                 const std::string& notConsent);
  void AllowTracking();
  void DenyTracking();
  void HidePanel();
  void CheckAnswer();
  static bool NativeAnswered();
};

}  // namespace MirelSdk
