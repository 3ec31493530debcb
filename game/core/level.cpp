/*
 * Keeps the current level in the engine's CurrentPlay system; asking without an engine, or before
 * that system exists, gives null.
 */
#include "game/core/level.h"

#include "engine/core/engine.h"

namespace Mirel::Runtime {

Level* Level::current() {
  airside::Engine* e = airside::Engine::CurrentOrNull();
  auto* play = e ? e->FindSystem<CurrentPlay>() : nullptr;
  return play ? static_cast<Level*>(play->level.Get()) : nullptr;
}

void Level::SetCurrent(Level* level) { airside::Engine::Current().System<CurrentPlay>().level = level; }

}  // namespace Mirel::Runtime
