#pragma once
// The sky of one level: its repeating obstacles and rings, and the birds, hidden until play starts.
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/level.h"

namespace airside::game {

class LoopSpawner;

class AirdodgeLevel : public Mirel::Runtime::Level {
 public:
  Ref<GameObject> birds;
  std::vector<Ref<LoopSpawner>> loopSpawners;

  static AirdodgeLevel* current();
  void InitLevel();
};

}  // namespace airside::game
