#pragma once
// The player's plane: follows the finger, projected at a fixed depth in front of the camera, keeps looking at
// a point just ahead of itself, and flies the win and fail moves at the end of a level.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/flow/routine.h"
#include "engine/tween/tween.h"

namespace airside {
class Camera;
class Collider;
}

namespace airside::game {

class AirdodgeController : public Component {
 public:
  // The id of every tween of the plane: steering, look, the win and fail moves and the shake of a hit.
  static constexpr const char* kTweenId = "1";
  static constexpr float kImmunity = 2;  // seconds without colliders after a second chance

  Ref<Transform> planeTransform;
  Ref<Transform> lookTransform;
  std::vector<Ref<Collider>> engineColliders;
  Ref<Camera> mainCamera;
  float verticalOffset = 1.2f;
  float zDistance = 10;
  float moveDuration = 1;
  float lookDistance = 5;
  vec3 newPosition{0};
  vec3 lookPosition{0};
  bool canRun = false;

  void Update() override;
  void WinMove();
  void FailMove();
  void DisableColliders();
  void EnableColliers() { StartCoroutine(Immune()); }
  Routine Immune();

  // Where the plane goes for a finger at this screen point.
  vec3 PlaneTargetFor(vec2 screenPoint) const;
  bool CollidersEnabled() const;

 private:
  Camera* Eye() const;
  // Each new steering tween replaces the one before it on the same property.
  Tween turn_, move_, look_;
};

}  // namespace airside::game
