#pragma once
// What a sub-game is told about the level it plays, handed to it by the flow instead of looked up: the global
// level N, the rotation size K, the derived loop, the screen shape and the game's random source.
#include "engine/core/random.h"

namespace airside::game {

struct SubGameContext {
  int level = 1;         // the global level N
  int rotationSize = 1;  // K, the number of entries in the rotation
  // N div K: how many times the rotation has gone round; difficulty steps of the mini-games read it.
  int loop = 1;
  bool tallScreen = false;
  bool standAlone = false;  // playing by itself, outside the rotation
  RandomSource* random = nullptr;

  // The sub-game's own level: ceil(N / K).
  int OwnLevel() const;
  static int OwnLevelOf(int level, int rotationSize);
  RandomSource& Random() const;

  // A level of the rotation.
  static SubGameContext ForRotation(int level, int rotationSize, bool tallScreen, RandomSource& random);
  // Stand-alone play has no rotation: a rotation of one, so the loop is the level itself.
  static SubGameContext StandAlone(int level, bool tallScreen, RandomSource& random);
};

}  // namespace airside::game
