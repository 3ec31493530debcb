/*
 * Samples six independent noise channels, three for position and three for rotation, and scales
 * them by the overall gain.
 */
#include "engine/camera/camera_noise.h"

#include "engine/camera/perlin_noise.h"

namespace airside {

CameraNoise::Offset CameraNoise::Sample(float noiseTime) const {
  Offset o;
  if (amplitudeGain == 0) return o;
  for (int axis = 0; axis < 3; ++axis) {
    // Each seed owns six consecutive channels: seed 1 uses 6 to 8 for position and 9 to 11 for
    // rotation, and seed 2 starts at 12.
    uint32_t channel = seed * 6u + uint32_t(axis);
    o.position[axis] = PerlinNoise1D(channel, noiseTime * positionFrequency[axis]) * positionAmplitude[axis];
    o.eulerDegrees[axis] = PerlinNoise1D(channel + 3u, noiseTime * rotationFrequency[axis]) * rotationAmplitude[axis];
  }
  o.position *= amplitudeGain;
  o.eulerDegrees *= amplitudeGain;
  return o;
}

}  // namespace airside
