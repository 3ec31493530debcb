/*
 * Keeps a mesh's derived data (bounds, normals, validity) in step with its public lists, and
 * builds the shared primitives on demand. The version counter ties this together: edits count only
 * once it is raised, and IsValid trusts its cached answer until then. MeshLibrary fills a
 * primitive's slot and its detail table in the same Get call, and DetailOf later finds that table
 * by comparing mesh pointers.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace airside {

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  vec3 lo = vertices[0], hi = vertices[0];
  for (const vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The cross product is as long as twice the triangle's area, so summing before normalizing lets
// large triangles weigh more at a shared vertex. This raises the version but leaves the bounds
// alone; after moving vertices, MarkChanged is needed too.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), vec3(0));
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // Normals may be computed before IsValid has seen the mesh, so bad indices are skipped here.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left-handed, clockwise front faces seen from outside.
    vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (vec3& n : normals) {
    float len = glm::length(n);
    // Vertices without a usable triangle sum to about zero; they get an up vector instead of a
    // division by zero.
    n = len > 1e-12f ? n / len : vec3(0, 1, 0);
  }
  ++version_;
}

bool Mesh::IsValid() const {
  // Versions start at 1 and the checked one at 0, so the first call does the full check.
  if (checkedVersion_ == version_) return valid_;
  checkedVersion_ = version_;
  const char* problem = nullptr;
  if (triangles.size() % 3 != 0) problem = "index count is not a multiple of 3";
  else if (!normals.empty() && normals.size() != vertices.size()) problem = "normal count differs from vertex count";
  else if (!colors.empty() && colors.size() != vertices.size()) problem = "colour count differs from vertex count";
  else if (!uv.empty() && uv.size() != vertices.size()) problem = "uv count differs from vertex count";
  else
    for (uint32_t i : triangles)
      if (i >= vertices.size()) {
        problem = "an index is past the last vertex";
        break;
      }
  valid_ = problem == nullptr;
  // The flag is not reset, so a mesh that breaks again in a later version is not logged twice.
  if (!valid_ && !reported_) {
    reported_ = true;
    Log::Error(std::string("Mesh is not drawn: ") + problem);
  }
  return valid_;
}

std::shared_ptr<Mesh> Mesh::Create(std::vector<vec3> positions, std::vector<vec3> normals,
                                   std::vector<uint32_t> indices, std::vector<vec4> colors,
                                   std::vector<vec2> uvs) {
  auto m = std::make_shared<Mesh>();
  m->vertices = std::move(positions);
  m->normals = std::move(normals);
  m->triangles = std::move(indices);
  m->colors = std::move(colors);
  m->uv = std::move(uvs);
  if (m->normals.empty()) m->RecalculateNormals();
  m->MarkChanged();
  return m;
}

static bool IsRound(PrimitiveType type) {
  return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
}

std::shared_ptr<Mesh> MeshLibrary::Get(PrimitiveType type) {
  const int t = int(type);
  auto& slot = meshes_[t];
  if (slot) return slot;
  constexpr int kFinest = PrimitiveDetail::kLevels - 1;
  slot = BuildPrimitiveMesh(type, PrimitiveDetail::kSegments[kFinest]);
  if (IsRound(type)) {
    // Builds the levels below the finest, with 8, 12, 16 and 24 segments; the 32-segment mesh in
    // the slot serves as the last. The table holds raw pointers, which stay valid because the
    // library's own shared pointers are not replaced once set.
    for (int level = 0; level < kFinest; ++level) {
      coarser_[t][level] = BuildPrimitiveMesh(type, PrimitiveDetail::kSegments[level]);
      detail_[t].levels[level] = coarser_[t][level].get();
    }
    detail_[t].levels[kFinest] = slot.get();
  }
  return slot;
}

const MeshLibrary::DetailLevels* MeshLibrary::DetailOf(const Mesh* mesh) const {
  if (!mesh) return nullptr;
  for (int t = 0; t < 6; ++t)
    if (meshes_[t].get() == mesh) return IsRound(PrimitiveType(t)) ? &detail_[t] : nullptr;
  return nullptr;
}

std::shared_ptr<Mesh> MeshLibrary::Primitive(PrimitiveType type) {
  return Engine::Current().System<MeshLibrary>().Get(type);
}

}  // namespace airside
