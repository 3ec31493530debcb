/*
 * Filters a triangle list against the vertex count before storing it, then raises the version
 * number that shape() reports, so that comparing an old shape with a new one reveals the swapped
 * mesh.
 */
#include "engine/physics/mesh_collider.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace airside {

void MeshCollider::SetMesh(std::vector<vec3> vertices, std::vector<uint32_t> indices) {
  // With seven indices the remainder is 1, so the last is cut and the loop can read whole triples.
  size_t dropped = indices.size() % 3;
  indices.resize(indices.size() - dropped);
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  for (size_t i = 0; i < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
      dropped += 3;
      continue;
    }
    kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  if (dropped)
    Log::Warning("MeshCollider on '" + gameObject()->name + "': dropped " + std::to_string(dropped) +
                 " indices that do not form valid triangles");
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  ++version_;
}

}  // namespace airside
