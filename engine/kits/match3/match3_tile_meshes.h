#pragma once
// The board's flat pieces, in the XY plane facing a camera that looks along +Z: a tile is its colour and
// its own shape (so colour-blind players tell tiles apart), with a darker rim; boosters wear a white mark.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/kits/match3/match3_config.h"
#include "engine/render/mesh.h"

namespace airside::match3 {

// Half the size of a tile's face inside its 1 x 1 cell.
constexpr float kTileRadius = 0.42f;

// The face of the shape (vertex colour white, so the material colour shows) over a rim (vertex colour dark).
std::shared_ptr<Mesh> TileShapeMesh(TileShape shape);
// White marks: an arrowed bar across (row blaster; turned for columns) and a ring (area bomb).
std::shared_ptr<Mesh> BlasterMarkMesh();
std::shared_ptr<Mesh> RingMarkMesh();
// A plain square of the given half size with rounded look-alike corners (cells, ice, crates, frames).
std::shared_ptr<Mesh> PlateMesh(float halfSize);
// A bar of the given half extents (crate planks, frame edges).
std::shared_ptr<Mesh> BarMesh(vec2 halfExtents);
// Many plates in one mesh (the board's cells, drawn at once): centres and vertex colours.
struct PlateAt {
  vec2 centre;
  vec4 color;
};
std::shared_ptr<Mesh> PlatesMesh(const std::vector<PlateAt>& plates, float halfSize);

}  // namespace airside::match3
