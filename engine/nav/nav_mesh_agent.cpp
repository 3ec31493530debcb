/*
 * Forwards an agent's calls to the crowd of the surface it stands on; the component itself holds
 * settings and bookkeeping that the crowd reads and updates. Without a surface or crowd, queries
 * fall back to false or zero. Enabling and disabling add the agent to the navigation system and
 * remove it, and Warp takes it out of its crowd and has the system place it anew.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/navigation_system.h"

namespace airside {

namespace {
// Looked up on each call rather than stored, so an agent does not hold on to a crowd its surface
// has replaced.
NavCrowd* CrowdOf(const NavMeshAgent* a) {
  NavMeshSurface* s = a->surface();
  return s ? s->crowd() : nullptr;
}
}  // namespace

NavMeshSurface* NavMeshAgent::surface() const { return surface_.Get(); }

bool NavMeshAgent::isOnNavMesh() const { return crowdIndex_ >= 0 && CrowdOf(this); }

bool NavMeshAgent::SetDestination(vec3 target) {
  NavCrowd* crowd = CrowdOf(this);
  if (!crowd || crowdIndex_ < 0) {
    // Warns once, not on every call; NavCrowd::Attach clears the flag.
    if (!warnedOffMesh_)
      Log::Warning("NavMeshAgent '" + gameObject()->name + "': SetDestination needs an agent on a navigation mesh");
    warnedOffMesh_ = true;
    return false;
  }
  return crowd->RequestTarget(this, target);
}

bool NavMeshAgent::hasPath() const {
  NavCrowd* crowd = CrowdOf(this);
  const dtCrowdAgent* ag = crowd ? crowd->AgentState(this) : nullptr;
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  NavCrowd* crowd = CrowdOf(this);
  const dtCrowdAgent* ag = crowd ? crowd->AgentState(this) : nullptr;
  // These are the same three states for which RemainingDistance returns infinity, so change both
  // together.
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavMeshAgent::remainingDistance() const {
  NavCrowd* crowd = CrowdOf(this);
  return crowd ? crowd->RemainingDistance(this) : 0.0f;
}

vec3 NavMeshAgent::velocity() const {
  NavCrowd* crowd = CrowdOf(this);
  const dtCrowdAgent* ag = crowd ? crowd->AgentState(this) : nullptr;
  return ag ? vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : vec3(0);
}

bool NavMeshAgent::Warp(vec3 position) {
  if (NavCrowd* crowd = CrowdOf(this)) crowd->Detach(this);
  // Cleared before placing, because joining a crowd asks again for a destination that is still
  // wanted.
  wantsDestination_ = false;
  // The transform moves even if the agent is disabled or cannot be placed, so false does not mean
  // it stayed put.
  transform()->SetPosition(position);
  if (!isActiveAndEnabled()) return false;
  if (!Engine::Current().System<NavigationSystem>().Place(this)) return false;
  if (auto at = CrowdOf(this)->Nearest(position, vec3(std::max(2 * radius, 1.0f), height, std::max(2 * radius, 1.0f))))
    transform()->SetPosition(*at);
  // Marks the snapped position as already known; otherwise the next update could see a teleport
  // and add the agent to the crowd again.
  lastWritten_ = transform()->position();
  lastVersion_ = transform()->version();
  return true;
}

void NavMeshAgent::ResetPath() {
  if (NavCrowd* crowd = CrowdOf(this)) crowd->ResetTarget(this);
  // Also cleared without a crowd, so a later placement does not resume the old path.
  wantsDestination_ = false;
}

void NavMeshAgent::OnEnable() { Engine::Current().System<NavigationSystem>().Add(this); }

void NavMeshAgent::OnDisable() {
  // The system may be absent when a component is disabled, so it is looked up and tested here.
  if (auto* sys = Engine::Current().FindSystem<NavigationSystem>()) sys->Remove(this);
}

}  // namespace airside
