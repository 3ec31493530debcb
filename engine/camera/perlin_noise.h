#pragma once
// Smooth 1D gradient noise in [-1, 1]: the same seed and x always give the same value, and nearby x give
// nearby values, so it shakes without jitter.
#include <cstdint>

namespace airside {

float PerlinNoise1D(uint32_t seed, float x);

}  // namespace airside
