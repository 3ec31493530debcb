/*
 * Builds a single-tile Detour mesh from collected triangles by way of Recast's voxel grid.
 * Triangles are marked by slope and rasterised, then the grid is filtered, cut by obstacle
 * footprints, shrunk by the agent radius and traced into regions, contours and polygons. Each step
 * reads the result of the one before, so the order is fixed. A failed step returns at once with a
 * reason in error and no mesh, and the owning pointers free the intermediate data.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace airside {

namespace {

// The free function is part of the type, so these pointers need no deleter passed in and every
// early return releases its data.
template <class T, void (*Free)(T*)>
struct RcFree {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RcFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RcFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RcFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RcFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RcFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Detour's query filters skip polygons that share no flag bit with them, so a polygon must carry a
// flag to be walked on.
constexpr unsigned short kWalkFlag = 1;

// Walkable areas are decided here rather than by winding: content meshes may face either way, and the top
// of anything solid is walkable when its slope allows.
void MarkAreas(const NavGeometry& g, float maxSlope, std::vector<unsigned char>& areas) {
  // The upward part of a unit normal is the cosine of the slope. A limit of 45 degrees gives
  // 0.707: a 30 degree ramp has 0.866 and passes, a 60 degree one has 0.5 and fails.
  float minUp = std::cos(maxSlope * 3.14159265f / 180.0f);
  // Obstacles and zero-area triangles keep this null area. They are still rasterised, so they take
  // up space without being walkable.
  areas.assign(size_t(g.triangleCount()), RC_NULL_AREA);
  for (int t = 0; t < g.triangleCount(); ++t) {
    if (g.obstacle[size_t(t)]) continue;
    const float* a = &g.verts[size_t(g.tris[size_t(t) * 3]) * 3];
    const float* b = &g.verts[size_t(g.tris[size_t(t) * 3 + 1]) * 3];
    const float* c = &g.verts[size_t(g.tris[size_t(t) * 3 + 2]) * 3];
    vec3 n = glm::cross(vec3(b[0] - a[0], b[1] - a[1], b[2] - a[2]), vec3(c[0] - a[0], c[1] - a[1], c[2] - a[2]));
    float len = glm::length(n);
    if (len > 0 && std::abs(n.y) / len > minUp) areas[size_t(t)] = RC_WALKABLE_AREA;
  }
}

}  // namespace

NavBuildResult BuildDetourMesh(const NavGeometry& g, const NavBuildSettings& s) {
  NavBuildResult out;
  if (g.triangleCount() == 0) {
    out.error = "no geometry";
    return out;
  }
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes against the agent: height and radius up, climb down. With cells 0.2 wide and 0.3
  // high, height 2 becomes 7 cells, climb 0.4 becomes 1 and radius 0.5 becomes 3.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // The setting is the side of a square in cells, so 8 drops isolated regions under 64 cells.
  cfg.minRegionArea = s.minRegionArea * s.minRegionArea;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // The floor starts half a cell into a voxel, so rounding always puts its surface half a cell above it
  // (NavSurfaceLift) instead of anywhere between zero and one cell.
  const float pad = 0.5f;
  cfg.bmin[0] = g.boundsMin.x - pad;
  // The lowest geometry then lies 5.5 cells above the grid's bottom. Its top rounds up to 6, which
  // is the half cell of lift described above.
  cfg.bmin[1] = g.boundsMin.y - 5.5f * cfg.ch;
  cfg.bmin[2] = g.boundsMin.z - pad;
  cfg.bmax[0] = g.boundsMax.x + pad;
  cfg.bmax[1] = g.boundsMax.y + s.agentHeight;
  cfg.bmax[2] = g.boundsMax.z + pad;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplying as double avoids integer overflow. The cap lets 6000 x 6000 cells through (36
  // million) and stops 7000 x 7000 (49 million).
  if (cfg.width <= 0 || cfg.height <= 0 || double(cfg.width) * cfg.height > 4.0e7) {
    out.error = "the geometry is too large for the cell size";
    return out;
  }

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.error = "out of memory";
    return out;
  }
  std::vector<unsigned char> areas;
  MarkAreas(g, s.agentMaxSlope, areas);
  int nverts = int(g.verts.size() / 3);
  // The climb also serves as the merge limit: where span tops lie that close, the higher area id
  // wins, so walkable beats null.
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, g.tris.data(), areas.data(), g.triangleCount(), *solid,
                            cfg.walkableClimb)) {
    out.error = "rasterisation failed";
    return out;
  }
  // This filter makes low steps walkable again, so it has to run before the two that remove ledges
  // and spots without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    out.error = "compaction failed";
    return out;
  }
  // Obstacles lying flat merge into the floor's voxels, which keep the floor's area: mark their footprints
  // explicitly, before erosion, so agents also keep their radius away from them.
  for (const NavObstacleVolume& v : g.obstacleVolumes)
    rcMarkConvexPolyArea(&ctx, v.polygon.data(), int(v.polygon.size() / 3), v.minY - cfg.ch,
                         v.maxY + 2 * cfg.ch, RC_NULL_AREA, *chf);
  // Erosion must come before the distance field, which the region step then reads. The || chain
  // keeps that order and stops at the first failure.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.error = "region building failed";
    return out;
  }
  ContoursPtr cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    out.error = "contour building failed";
    return out;
  }
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    out.error = "polygon building failed";
    return out;
  }
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    out.error = "detail mesh building failed";
    return out;
  }
  // The steps above can succeed with an empty result. Detour would refuse that below, and the
  // message there would name the wrong cause.
  if (pmesh->npolys == 0) {
    out.error = "nothing walkable";
    return out;
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  // Zeroing leaves the optional parts, such as off-mesh links, empty and puts the lone tile at
  // grid position 0, 0.
  std::memset(&params, 0, sizeof(params));
  // The params only borrow these arrays, so pmesh and dmesh must live until dtCreateNavMeshData
  // returns.
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    out.error = "the mesh has too many vertices for one tile";
    return out;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh owns data once init succeeds. Until then it belongs to this
  // function, hence the dtFree on failure.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    out.error = "navigation mesh init failed";
    return out;
  }
  out.mesh = std::move(mesh);
  out.polygonCount = pmesh->npolys;
  return out;
}

}  // namespace airside
