#pragma once
// Internal to the navigation module: one built Detour mesh with its query object and crowd, and the agents
// walking on it.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/nav/nav_mesh_builder.h"

namespace airside {

class NavMeshAgent;
class NavMeshSurface;

class NavCrowd {
 public:
  NavCrowd(NavMeshSurface* owner, NavMeshPtr mesh, float lift, float maxAgentRadius, int maxAgents);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;
  bool valid() const { return crowd_ != nullptr; }

  // Puts the agent at the nearest walkable point to where it stands; false when there is none.
  bool Attach(NavMeshAgent* a, vec3 position);
  void Detach(NavMeshAgent* a);
  // Detaches every agent and returns them (for a rebuild).
  std::vector<Ref<NavMeshAgent>> DetachAll();
  std::optional<vec3> Nearest(vec3 p, vec3 halfExtents) const;
  bool RequestTarget(NavMeshAgent* a, vec3 target);
  void ResetTarget(NavMeshAgent* a);
  const dtCrowdAgent* AgentState(const NavMeshAgent* a) const;
  float RemainingDistance(const NavMeshAgent* a) const;
  int agentCount() const { return int(agents_.size()); }
  float lift() const { return lift_; }
  void Update(float dt);

 private:
  bool AddToCrowd(NavMeshAgent* a, vec3 position);
  bool SyncBefore(NavMeshAgent* a);  // false when the agent was moved off the surface
  void WriteBack(NavMeshAgent* a, float dt);
  dtCrowdAgentParams ParamsOf(const NavMeshAgent* a, float maxSpeed) const;

  Ref<NavMeshSurface> owner_;
  NavMeshPtr mesh_;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  float lift_ = 0;
  std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace airside
