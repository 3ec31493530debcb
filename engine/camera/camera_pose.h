#pragma once
// What a virtual camera asks of the rendering camera: where it is, where it looks, and its lens.
#include "engine/core/math.h"

namespace airside {

struct LensSettings {
  float fieldOfView = 60;     // vertical, degrees
  float orthographicSize = 5; // half the view height, used when the rendering camera is orthographic
};

struct CameraPose {
  vec3 position{0};
  quat rotation{1, 0, 0, 0};
  LensSettings lens;

  // t in 0..1 (already eased).
  static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose out;
    out.position = glm::mix(a.position, b.position, t);
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.lens.fieldOfView = a.lens.fieldOfView + (b.lens.fieldOfView - a.lens.fieldOfView) * t;
    out.lens.orthographicSize = a.lens.orthographicSize + (b.lens.orthographicSize - a.lens.orthographicSize) * t;
    return out;
  }
};

}  // namespace airside
