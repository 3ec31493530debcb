/*
 * Draws uniform numbers from a 64-bit generator, with the static facade forwarding to the current
 * engine's source, so one seed governs its whole sequence.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace airside {

int RandomSource::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widening before the subtraction keeps the span from overflowing int. Range(3, 7) has span 4
  // and gives 3..6.
  return lo + int(gen_() % uint64_t(int64_t(hi) - lo));
}

float RandomSource::Value() {
  // 24 bits so that both 0 and 1 are reachable.
  return float(gen_() >> 40) / float((1u << 24) - 1);
}

float RandomSource::Range(float lo, float hi) {
  if (hi < lo) return lo;
  return lo + (hi - lo) * Value();
}

void Random::InitState(uint64_t seed) { Engine::Current().random.Seed(seed); }
int Random::Range(int lo, int hi) { return Engine::Current().random.Range(lo, hi); }
float Random::Range(float lo, float hi) { return Engine::Current().random.Range(lo, hi); }
float Random::value() { return Engine::Current().random.Value(); }

}  // namespace airside
