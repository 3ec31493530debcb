#pragma once
// Marks the root of a spawned level template; every mini-game's level component derives from it.
// current() is the level that exists now (the latest one created).
#include "engine/core/component.h"
#include "engine/core/engine_system.h"

namespace Mirel::Runtime {

class Level : public airside::Component {
 public:
  static Level* current();
  static void SetCurrent(Level* level);

  void Awake() override { SetCurrent(this); }
};

// The engine context holds the current level and sub-game, so a fresh engine starts with neither.
class CurrentPlay : public airside::EngineSystem {
 public:
  airside::Ref<airside::Component> level;
  airside::Ref<airside::Component> subGame;
};

}  // namespace Mirel::Runtime
