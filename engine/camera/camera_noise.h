#pragma once
// Procedural shake of a virtual camera: every axis of position and rotation follows its own smooth noise
// channel. amplitudeGain scales the amplitudes (0 = still), frequencyGain scales how fast the noise runs.
#include <cstdint>

#include "engine/core/math.h"

namespace airside {

struct CameraNoise {
  float amplitudeGain = 0;
  float frequencyGain = 1;
  uint32_t seed = 1;
  // Amplitudes at gain 1: position in camera-local units, rotation in degrees about the local axes.
  vec3 positionAmplitude{0.05f, 0.05f, 0.02f};
  vec3 rotationAmplitude{1.5f, 1.5f, 0.8f};
  // Channel frequencies in Hz at gain 1 (different per axis so the motion does not look mechanical).
  vec3 positionFrequency{1.1f, 1.3f, 0.7f};
  vec3 rotationFrequency{0.9f, 1.2f, 0.6f};

  struct Offset {
    vec3 position{0};      // camera-local
    vec3 eulerDegrees{0};  // camera-local
  };
  // noiseTime is the owner's running clock, advanced by deltaTime x frequencyGain so a gain change never jumps.
  Offset Sample(float noiseTime) const;
};

}  // namespace airside
