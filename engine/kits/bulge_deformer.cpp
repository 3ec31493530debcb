/*
 * Rebuilds the vertices of a private mesh copy from the untouched original whenever factor has
 * changed, so that displacements do not add up.
 */
#include "engine/kits/bulge_deformer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace airside {

void BulgeDeformer::LateUpdate() {
  if (factor == applied_) return;
  MeshRenderer* r = GetComponent<MeshRenderer>();
  if (!r || !r->mesh) return;
  if (!original_) {
    if (factor == 0) return;
    original_ = r->mesh;
    deformed_ = std::make_shared<Mesh>(*original_);
    // The loop below reads one normal per vertex.
    if (deformed_->normals.size() != deformed_->vertices.size()) deformed_->RecalculateNormals();
    r->mesh = deformed_;
  }
  const auto& src = original_->vertices;
  const auto& nrm = deformed_->normals;
  for (size_t i = 0; i < src.size(); ++i) {
    float w = 1;
    // Exponential falloff: with falloff 2, a vertex 2 units from the center moves about 0.37 of
    // the full distance.
    if (falloff > 0) w = std::exp(-glm::length(src[i] - center) / falloff);
    deformed_->vertices[i] = src[i] + nrm[i] * (factor * strength * w);
  }
  deformed_->MarkChanged();
  applied_ = factor;
}

}  // namespace airside
