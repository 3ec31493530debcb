#pragma once
// Windscreen washing: spray foam over the dirty cockpit glass, then wipe it off. Cannot be lost; a key floats
// somewhere over the glass in every level.
#include <string>

#include "engine/core/game_object.h"
#include "game/core/sub_game.h"

namespace airside::game {

class WindowGame : public SubGame {
 public:
  static constexpr const char* kName = "WindowGame";
  static constexpr const char* kDisplayName = "Glass Wash";
  // Every tween of the washing carries this id; the win and the loss kill them.
  static constexpr const char* kTweenId = "a";
  static constexpr const char* kWheelTweenId = "wheelRotate";
  // Where the key may float over the glass (local to the sub-game), and its size.
  static constexpr float kKeyMaxX = 3.25f, kKeyMinY = 3, kKeyMaxY = 7.5f, kKeyZ = 9, kKeyScale = 4;
  static constexpr float kTallFieldOfView = 70;

  Ref<GameObject> windowPanel;
  std::string key = "Key";
  // The key spawned for this level.
  Ref<GameObject> spawnedKey;

  void Awake() override;
  void SpawnLevel() override;
  // Replaces the base one: the title stays up at the first touch.
  void Update() override;
  void Win() override;
  void GameOver() override;

 private:
  void KillTweens();
};

}  // namespace airside::game
