#pragma once
// The one seedable uniform source. Integer ranges exclude the upper bound; float ranges include it.
#include <cstdint>
#include <random>

namespace airside {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 12345) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();  // 0..1 inclusive

 private:
  std::mt19937_64 gen_;
};

struct Random {
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
};

}  // namespace airside
