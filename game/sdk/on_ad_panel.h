#pragma once
// The waiting overlay shown while a rewarded video is settled: a full-screen layer with two turning gears.
// The gears turn with scaled time, so they stand still while the game is paused.
#include "engine/core/component.h"
#include "engine/flow/routine.h"

namespace airside {
class GameObject;
class Transform;
}  // namespace airside

namespace MirelSdk {

class OnAdPanel : public airside::Component {
 public:
  airside::Ref<airside::GameObject> onAdPanel;
  airside::Ref<airside::Transform> center_gear;
  airside::Ref<airside::Transform> top_gear;
  airside::RoutineHandle gearAnimation;

  static constexpr float kGearDegreesPerSecond = 60.0f;

  void Awake() override;
  void ShowPanel();
  void HidePanel();
  bool shown() const;

 private:
  airside::Routine TurnGears();
};

}  // namespace MirelSdk
