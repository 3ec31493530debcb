/*
 * Matches agents to the crowds of built surfaces and steps those crowds by the frame's delta time.
 * An agent is tried when it is added and, while its crowdIndex_ is negative, again whenever
 * PlaceUnplacedAgents runs.
 */
#include "engine/nav/navigation_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace airside {

void NavigationSystem::Add(NavMeshSurface* s) { surfaces_.push_back(s); }

void NavigationSystem::Remove(NavMeshSurface* s) {
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), Ref<NavMeshSurface>(s)), surfaces_.end());
}

void NavigationSystem::Add(NavMeshAgent* a) {
  agents_.push_back(a);
  Place(a);
}

void NavigationSystem::Remove(NavMeshAgent* a) {
  // The crowd is told while the agent still names its surface; resetting surface_ first would lose
  // the way to it.
  if (NavMeshSurface* s = a->surface(); s && s->crowd()) s->crowd()->Detach(a);
  a->crowdIndex_ = -1;
  a->surface_.Reset();
  agents_.erase(std::remove(agents_.begin(), agents_.end(), Ref<NavMeshAgent>(a)), agents_.end());
}

bool NavigationSystem::Place(NavMeshAgent* a) {
  // An agent already in a crowd counts as placed, so repeated calls do not attach it twice.
  if (a->crowdIndex_ >= 0) return true;
  // The most recently enabled surface wins where several overlap.
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it)
    if (NavMeshSurface* s = it->Get(); s && s->crowd() && s->crowd()->Attach(a, a->transform()->position()))
      return true;
  return false;
}

void NavigationSystem::PlaceUnplacedAgents() {
  for (auto& r : agents_)
    if (NavMeshAgent* a = r.Get(); a && a->crowdIndex_ < 0 && a->isActiveAndEnabled()) Place(a);
}

void NavigationSystem::OnAfterRoutines() {
  float dt = Time::deltaTime();
  // Crowds stand still while time does.
  if (dt <= 0) return;
  for (auto& r : surfaces_)
    if (NavMeshSurface* s = r.Get(); s && s->crowd()) s->crowd()->Update(dt);
}

}  // namespace airside
