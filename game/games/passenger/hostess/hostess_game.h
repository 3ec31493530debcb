#pragma once
// Cabin service: a traveller holds up an order of two dishes; the player carries two dishes from the galley
// shelves onto the tray, then the tray to the traveller's seat-back table. The right two dishes win (a nod and
// confetti); anything else loses (a head shake), with no second chance.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/flow/routine.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/sub_game.h"

namespace airside::game {

class HostessLevel;

class HostessGame : public SubGame {
 public:
  static constexpr const char* kName = "HostessGame";
  static constexpr const char* kDisplayName = "Meal Service";
  static constexpr const char* kTrayTag = "TrayTag";
  static constexpr const char* kUserSidePlaneTag = "UserSidePlaneTag";
  static constexpr const char* kTrayScaleTween = "trayscale";
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kVerdictDelay = 1.0f;

  Ref<HostessLevel> lvl;
  Ref<GameObject> conf1;
  Ref<GameObject> conf2;
  vec3 TouchOffsetVector{0};
  uint32_t selectLayer = 0;
  uint32_t dragLayer = 0;
  RaycastHit hit;
  Ref<Transform> selectedObj;
  // Dish templates the order is drawn from, and traveller templates.
  std::vector<std::string> foodArray;
  std::vector<std::string> orderCharacters;
  bool clickable = true;

  void SpawnLevel() override;
  void Update() override;
  void Win() override;
  void GameOver() override;

  void MouseDown();
  void MouseStay();
  void MouseUp();
  bool RaycastControl(RaycastHit& _hit, uint32_t layer);
  Routine CheckOrder();

  // The tray has gone to the seat: the verdict runs and the level takes no more touches.
  bool served() const { return served_; }
  // Set once the verdict is known: right (true) or wrong.
  bool verdictRight() const { return verdictRight_; }

 private:
  bool served_ = false;
  bool verdictRight_ = false;
};

}  // namespace airside::game
