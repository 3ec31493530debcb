#pragma once
// Baggage packing: tap the hatch of the hold open, then drag every waiting bag into the hold. A bag that fits
// (touching neither the hold's border nor another bag) snaps to the nearest grid point; any other release
// sends it back to the group. The level is won when every bag lies in the hold; it cannot be lost.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/sub_game.h"

namespace airside {
class VirtualCamera;
}

namespace airside::game {

class SuitcaseSortLevel;
class SuitcaseSortPanel;

class SuitcaseSortGame : public SubGame {
 public:
  static constexpr const char* kName = "SuitcaseSortGame";
  static constexpr const char* kDisplayName = "Bag Sort";
  static constexpr const char* kDoorTag = "LuggageDoorTag";
  static constexpr const char* kSuitcaseTag = "SuitcaseTag";
  static constexpr const char* kHoldTag = "LuggageTag";
  static constexpr const char* kBorderTag = "LuggageBorderTag";
  static constexpr const char* kCounterTag = "Counter";
  static constexpr float kDoorSeconds = 1.0f;
  static constexpr float kBagsSeconds = 0.2f;
  static constexpr float kSnapSeconds = 0.3f;
  static constexpr float kWaitingScale = 0.5f;

  Ref<SuitcaseSortPanel> sortPanel;
  Ref<SuitcaseSortLevel> lvl;
  Ref<VirtualCamera> cam2;
  Ref<GameObject> conf1;
  Ref<GameObject> conf2;
  vec3 TouchOffsetVector{0};
  uint32_t openLayer = 0;
  uint32_t selectLayer = 0;
  uint32_t dragLayer = 0;
  RaycastHit hit;
  Ref<Transform> selectedObj;
  bool pickable = true;
  std::vector<std::string> passengers;
  bool isDoorOpen = false;

  void SpawnLevel() override;
  void Update() override;
  void Win() override;
  void GameOver() override;

  void MouseDown();
  void MouseStay();
  void MouseUp();
  bool RaycastControl(RaycastHit& _hit, uint32_t layer, vec3 offset);
  // The grid point nearest to the transform (the first listed on a tie); the origin for an empty grid.
  vec3 NearestNode(const Transform* t) const;
  void CheckFinal();

  // The group has slid in after the door opened: the bags are in reach.
  bool bagsArrived() const { return bagsArrived_; }

 private:
  bool bagsArrived_ = false;
};

}  // namespace airside::game
