#pragma once
// Saves reach the disk on the save writer's thread: what a test reads or puts in a data folder must come
// after every save handed over so far.
#include "engine/core/engine.h"
#include "engine/platform/save_writer.h"

namespace airside::test {

inline void FlushSaves() {
  Engine* engine = Engine::CurrentOrNull();
  if (SaveWriter* writer = engine ? engine->FindSystem<SaveWriter>() : nullptr) writer->Flush();
}

}  // namespace airside::test
