#pragma once
// Bulge deformer: swells the object's mesh outward along its normals by `factor` (0 = the original shape).
// The renderer gets its own copy of the mesh the first time the factor moves away from 0.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class Mesh;
class MeshRenderer;

class BulgeDeformer : public Component {
 public:
  float factor = 0;
  float strength = 0.25f;  // displacement at factor 1, in mesh units
  // Where the swelling is strongest (local space); falls off with distance from it.
  vec3 center{0};
  float falloff = 0;  // 0: uniform swelling

  void LateUpdate() override;
  float appliedFactor() const { return applied_; }

 private:
  std::shared_ptr<Mesh> original_;
  std::shared_ptr<Mesh> deformed_;
  float applied_ = 0;
};

}  // namespace airside
