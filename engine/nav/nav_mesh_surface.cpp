#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"

namespace airside {

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::BuildNavMesh() {
  NavBuildSettings s;
  s.agentRadius = std::max(agentRadius, 0.01f);
  s.agentHeight = std::max(agentHeight, 0.1f);
  s.agentMaxClimb = std::max(agentClimb, 0.0f);
  s.agentMaxSlope = std::clamp(agentSlope, 0.0f, 89.0f);
  s.cellSize = cellSize > 0 ? cellSize : s.agentRadius / 3;
  s.cellHeight = s.cellSize * 0.5f;

  NavGeometry geometry;
  if (collectObjects == CollectObjects::Children) {
    CollectNavGeometry(transform(), layerMask, obstacleMask, geometry);
  } else {
    Scene::ForEachLoadedRoot([&](GameObject* root) {
      CollectNavGeometry(root->transform(), layerMask, obstacleMask, geometry);
      return true;
    });
  }

  std::vector<Ref<NavMeshAgent>> keep;
  if (crowd_) keep = crowd_->DetachAll();
  crowd_.reset();
  polygons_ = 0;
  NavBuildResult built = BuildDetourMesh(geometry, s);
  if (!built.mesh) {
    Log::Warning("NavMeshSurface '" + gameObject()->name + "': no navigation mesh built (" + built.error + ")");
    return false;
  }
  polygons_ = built.polygonCount;
  crowd_ = std::make_unique<NavCrowd>(this, std::move(built.mesh), NavSurfaceLift(s),
                                      std::max(4 * s.agentRadius, 2.0f), maxAgents);
  if (!crowd_->valid()) {
    crowd_.reset();
    polygons_ = 0;
    return false;
  }
  // Agents that stood on the old surface carry on from where they are, towards the same destination.
  for (auto& r : keep)
    if (NavMeshAgent* a = r.Get(); a && a->isActiveAndEnabled()) crowd_->Attach(a, a->transform()->position());
  if (auto* sys = Engine::Current().FindSystem<NavigationSystem>()) sys->PlaceUnplacedAgents();
  return true;
}

void NavMeshSurface::RemoveData() {
  crowd_.reset();  // detaches its agents
  polygons_ = 0;
}

bool NavMeshSurface::hasNavMesh() const { return crowd_ != nullptr; }
int NavMeshSurface::polygonCount() const { return polygons_; }

std::optional<vec3> NavMeshSurface::SamplePosition(vec3 p, float maxDistance) const {
  if (!crowd_ || !(maxDistance > 0)) return std::nullopt;
  auto at = crowd_->Nearest(p, vec3(maxDistance));
  if (!at || glm::length(*at - p) > maxDistance) return std::nullopt;
  return at;
}

void NavMeshSurface::OnEnable() { Engine::Current().System<NavigationSystem>().Add(this); }

void NavMeshSurface::Start() {
  if (buildOnStart && !crowd_) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
  RemoveData();
  if (auto* sys = Engine::Current().FindSystem<NavigationSystem>()) sys->Remove(this);
}

}  // namespace airside
