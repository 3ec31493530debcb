#pragma once
// The second-chance offer: a five-second countdown bar with an accept button and, from half time on, a
// refuse button. Accepting plays a rewarded video whose completion continues the same level; refusing ends
// the level through the sub-game's own loss; letting the bar run out runs the action given to the countdown.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class RewardedOfferPanel : public Mirel::UI::UIPanel {
 public:
  static constexpr const char* kCountdownTween = "rewarded_offer";
  static constexpr const char* kAttentionTween = "reward";
  static constexpr float kCountdown = 5.0f;

  Ref<ui::Image> filler;
  Ref<GameObject> refuseButton;

  void StartCoundown(std::function<void()> _OnComplete);
  void Accept(std::function<void()> _acceptLogic);
  void Refuse(std::function<void()> _refuseLogic);
  void OnAcceptButtonPressed();
  void OnRefuseButtonPressed();
  void AcceptHandler();
  void LogEventsOnAcceptHandler();
  void RefuseHandler();

  bool counting() const;

 private:
  std::function<void()> onComplete_;
};

}  // namespace airside::game
