#pragma once
// NavMeshSurface: builds a walkable surface at run time from the solid colliders of the objects below it (or
// of the whole scene), filtered by layer. The tops of solids are walkable where the slope allows; anything
// too tall to step onto carves a hole around itself, and colliders on obstacleMask layers only carve.
// Rebuilding keeps the agents on it: they are put back where they stand and keep their destinations.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class NavCrowd;

class NavMeshSurface : public Component {
 public:
  enum class CollectObjects { Children, All };
  CollectObjects collectObjects = CollectObjects::Children;
  uint32_t layerMask = 0xffffffffu;  // layers whose colliders are walkable geometry
  uint32_t obstacleMask = 0;         // layers whose colliders are never walkable
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentClimb = 0.4f;   // step height
  float agentSlope = 45;     // degrees
  float cellSize = 0;        // 0: a third of the agent radius
  int maxAgents = 128;
  bool buildOnStart = true;  // stands in for baked data: the surface exists before the first frame

  // Builds (or rebuilds) the surface now. False, with a log line, when nothing walkable was found.
  bool BuildNavMesh();
  // The same for a surface kept up to date (rebuilt every so often): when the geometry and the settings it
  // would be built from are what the current surface was built from, the surface is kept as it is (the
  // build is the costly part; the same input builds the same surface) and its agents walk on undisturbed.
  bool RefreshNavMesh();
  void RemoveData();
  bool hasNavMesh() const;
  int polygonCount() const;
  int buildCount() const { return builds_; }  // surfaces built so far, for tests and benchmarks
  // Nearest walkable point within maxDistance of p.
  std::optional<vec3> SamplePosition(vec3 p, float maxDistance) const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  NavMeshSurface();
  ~NavMeshSurface() override;

  NavCrowd* crowd() const { return crowd_.get(); }

 private:
  struct Input;
  Input CollectInput() const;
  bool Build(Input input);

  std::unique_ptr<NavCrowd> crowd_;
  std::unique_ptr<Input> builtFrom_;  // what the current surface was built from
  int polygons_ = 0;
  int builds_ = 0;
};

}  // namespace airside
