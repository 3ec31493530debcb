#pragma once
// The consent panel: a check box the player ticks, a confirm button that turns to the "on" colours once
// ticked, and a link to the privacy policy. Confirming hands the answer to the bootstrap: consent when
// the box is ticked, a refusal when it is not.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace airside

namespace MirelSdk {

class GDPRPanel : public airside::Component {
 public:
  airside::Ref<airside::GameObject> gdprPanel;
  airside::Ref<airside::GameObject> consentCheck;
  airside::Ref<airside::ui::Button> consentButton;
  airside::Ref<airside::ui::Button> confirmButton;
  airside::Color onColor = airside::Color::FromHex(0x4CAF50);
  airside::Color onShadowColor = airside::Color::FromHex(0x2E7D32);
  airside::Color offColor = airside::Color::FromHex(0xBDBDBD);
  airside::Color offShadowColor = airside::Color::FromHex(0x8E8E8E);
  airside::Ref<airside::ui::Image> confirmImage;
  airside::Ref<airside::ui::Image> confirmShadow;  // may be empty: the image's own bottom edge is the shadow
  bool consented = false;

  void Awake() override;
  void Open();
  bool isOpen() const;
  void ConsentButtonPressed();
  void OkButtonPressed();
  void OpenPrivacySettings();
  void SetOkColor(bool on);
};

}  // namespace MirelSdk
