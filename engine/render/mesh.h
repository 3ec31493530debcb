#pragma once
// Mesh: vertex lists (positions, normals, optional colours and uvs) and triangle indices. Meshes are shared
// between renderers through std::shared_ptr; the GPU copy is rebuilt whenever version() changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace airside {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

struct Bounds {
  vec3 center{0};
  vec3 extents{0};  // half the size
};

class Mesh : public std::enable_shared_from_this<Mesh> {
 public:
  std::vector<vec3> vertices;
  std::vector<vec3> normals;   // empty: RecalculateNormals() or flat shading is up to the caller
  std::vector<vec4> colors;    // optional, multiplies the material colour
  std::vector<vec2> uv;        // optional
  std::vector<uint32_t> triangles;

  // Call after editing the lists: refreshes bounds and schedules a GPU upload.
  void MarkChanged();
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  uint32_t version() const { return version_; }
  int triangleCount() const { return int(triangles.size() / 3); }
  // Checks list sizes and indices (cached per version); bad meshes are logged once and not drawn.
  bool IsValid() const;

  static std::shared_ptr<Mesh> Create(std::vector<vec3> positions, std::vector<vec3> normals,
                                      std::vector<uint32_t> indices, std::vector<vec4> colors = {},
                                      std::vector<vec2> uvs = {});

 private:
  Bounds bounds_;
  uint32_t version_ = 1;
  mutable uint32_t checkedVersion_ = 0;
  mutable bool valid_ = false;
  mutable bool reported_ = false;
};

// How finely a round primitive is drawn: the number of segments around its axis (8, 12, 16, 24 or 32) for a
// round part `pixelRadius` screen pixels in radius, the fewest that keep the outline within a pixel of the
// true curve (so a change of level moves the outline by less than a pixel, under the edge smoothing). The
// one rule for the primitives' level of detail.
struct PrimitiveDetail {
  static constexpr int kLevels = 5;
  static constexpr int kSegments[kLevels] = {8, 12, 16, 24, 32};
  static constexpr float kMaxOutlineError = 1;  // pixels
  // Index into kSegments.
  static int LevelFor(float pixelRadius);
};

// The built-in primitives of the current engine, built once and shared by every renderer. The round ones
// (sphere, capsule, cylinder) also come in coarser detail levels that the frame builder draws in their place
// when they are small on screen (PrimitiveDetail).
class MeshLibrary : public EngineSystem {
 public:
  std::shared_ptr<Mesh> Get(PrimitiveType type);
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);  // forwards to the current engine

  // The detail levels of `mesh` when it is one of this library's round primitives, else null.
  struct DetailLevels {
    const Mesh* levels[PrimitiveDetail::kLevels];  // coarsest first, the last is the shared full-detail mesh
  };
  const DetailLevels* DetailOf(const Mesh* mesh) const;

 private:
  std::shared_ptr<Mesh> meshes_[6];
  std::shared_ptr<Mesh> coarser_[6][PrimitiveDetail::kLevels - 1];
  DetailLevels detail_[6]{};
};

// Builders (unit sizes as the game's content expects: cube 1, sphere diameter 1, cylinder 1 x 2,
// capsule 1 x 2, plane 10 x 10 facing up, quad 1 x 1 facing -Z). `segments` sets the detail of the round
// ones (the full detail is PrimitiveDetail's finest).
std::shared_ptr<Mesh> BuildPrimitiveMesh(PrimitiveType type, int segments = 32);

}  // namespace airside
