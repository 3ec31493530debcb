#include "engine/camera/perlin_noise.h"

#include <algorithm>
#include <cmath>

namespace airside {

// Integer hash (lowbias32): cheap, well mixed, no table to seed.
static uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

static float Gradient(uint32_t seed, int32_t lattice) {
  uint32_t h = Hash(seed * 0x9E3779B9U ^ Hash(uint32_t(lattice)));
  return float(h & 0xffffU) / 32767.5f - 1.0f;  // -1..1
}

float PerlinNoise1D(uint32_t seed, float x) {
  float cell = std::floor(x);
  auto i = int32_t(cell);
  float f = x - cell;
  float a = Gradient(seed, i) * f;
  float b = Gradient(seed, i + 1) * (f - 1.0f);
  float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  // One octave peaks at 0.5; double it so gain 1 reaches the full amplitude.
  return std::clamp(2.0f * (a + u * (b - a)), -1.0f, 1.0f);
}

}  // namespace airside
