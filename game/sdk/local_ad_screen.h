#pragma once
// The window's face of the local test mediation: while one of its full-screen ads is up, a dark screen with
// an "AD" badge, the test creative, a countdown and a close button at the top right. An interstitial can be
// closed once its countdown ran out; a rewarded video can be closed at any time but grants its reward only
// when watched to the end. Headless runs and tests without a window never build it.
#include "engine/core/component.h"

namespace airside {
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace airside

namespace MirelSdk {

class LocalAdScreen : public airside::Component {
 public:
  static constexpr int kSortingOrder = 1000;  // above every panel and the SDK's own canvas

  airside::Ref<airside::GameObject> screen;
  airside::Ref<airside::ui::Text> title;
  airside::Ref<airside::ui::Text> countdown;
  airside::Ref<airside::ui::Text> hint;
  airside::Ref<airside::ui::Image> countdownRing;
  airside::Ref<airside::ui::Image> progress;
  airside::Ref<airside::ui::Image> card;
  airside::Ref<airside::ui::Image> playIcon;
  airside::Ref<airside::ui::Button> closeButton;

  // Builds the screen on its own canvas under this object, and lets the player close the ads.
  void Build();
  void Update() override;
  // The ad on screen ran its whole countdown (what a player waits for before closing it).
  bool finished() const;

 private:
  void Style();
  bool styled_ = false;
};

}  // namespace MirelSdk
