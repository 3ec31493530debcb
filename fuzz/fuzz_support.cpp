#include "fuzz/fuzz_support.h"

#include "engine/core/engine.h"

// Runs once before the first input. The engine lives for the whole run: the readers log through it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static airside::Engine* engine = new airside::Engine();
  engine->log.stderrEnabled = false;
  return 0;
}
