#pragma once
// Seat swap: three travellers sit in wrong seats. Pick one up to read their ticket, drag them over an empty
// seat and let go; a traveller in their ticket seat is settled for good. All three settled wins; there is no
// way to lose.
#include "engine/core/game_object.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/sub_game.h"

namespace airside::game {

class ReplacePassengerLevel;
class ReplacePassengerPanel;

class ReplacePassengerGame : public SubGame {
 public:
  static constexpr const char* kName = "ReplacePassengerGame";
  static constexpr const char* kDisplayName = "Seat Swap";
  static constexpr const char* kPassengerTag = "PassengerTag";
  static constexpr const char* kLuggagePlaneTag = "LuggagePlane";
  static constexpr int kPassengers = 3;

  Ref<ReplacePassengerLevel> lvl;
  Ref<ReplacePassengerPanel> pnl;
  Ref<GameObject> conf1;
  Ref<GameObject> conf2;
  vec3 TouchOffsetVector{0};
  uint32_t selectLayer = 0;
  uint32_t dragLayer = 0;
  RaycastHit hit;
  Ref<Transform> selectedObj;
  bool selectable = true;
  bool dragable = true;

  void SpawnLevel() override;
  void Update() override;
  void Win() override;
  void GameOver() override;

  void MouseDown();
  void MouseStay();
  void MouseUp();
  bool RaycastControl(RaycastHit& _hit, uint32_t layer);
};

}  // namespace airside::game
