#pragma once
// Internal to the navigation module: Recast voxelisation of collected geometry into one Detour mesh.
#include <DetourNavMesh.h>

#include <memory>
#include <string>

#include "engine/nav/nav_geometry.h"

namespace airside {

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;  // step height
  float agentMaxSlope = 45.0f; // degrees
  float cellSize = 0.1667f;
  float cellHeight = 0.1f;
  int minRegionArea = 8;       // cells; smaller islands are dropped
  bool operator==(const NavBuildSettings&) const = default;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBuildResult {
  NavMeshPtr mesh;     // null on failure
  int polygonCount = 0;
  std::string error;   // why nothing was built
};

// How far the built surface sits above flat input geometry.
inline float NavSurfaceLift(const NavBuildSettings& s) { return 0.5f * s.cellHeight; }

NavBuildResult BuildDetourMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace airside
