/*
 * Gathers colliders into a navigation mesh and owns the crowd that walks on it. Settings and
 * geometry are first collected into one Input, which Build turns into a mesh and, on success,
 * keeps so that a later refresh can compare against it. The crowd pointer doubles as the built
 * flag: crowd, polygon count and kept input are all present after a successful build and all
 * cleared after a failed one or a removal.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation_system.h"

namespace airside {

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

struct NavMeshSurface::Input {
  NavBuildSettings settings;
  int maxAgents = 0;
  NavGeometry geometry;
  // Compares the clamped settings, so a slope changed from 89 to 95 still counts as the same
  // input.
  bool SameAs(const Input& o) const { return settings == o.settings && maxAgents == o.maxAgents && geometry == o.geometry; }
};

NavMeshSurface::Input NavMeshSurface::CollectInput() const {
  Input in;
  NavBuildSettings& s = in.settings;
  s.agentRadius = std::max(agentRadius, 0.01f);
  s.agentHeight = std::max(agentHeight, 0.1f);
  s.agentMaxClimb = std::max(agentClimb, 0.0f);
  s.agentMaxSlope = std::clamp(agentSlope, 0.0f, 89.0f);
  // The clamped radius keeps the cell size above zero: a radius of 0.5 gives cells of 0.1667 and a
  // cell height of 0.0833.
  s.cellSize = cellSize > 0 ? cellSize : s.agentRadius / 3;
  s.cellHeight = s.cellSize * 0.5f;
  in.maxAgents = maxAgents;
  if (collectObjects == CollectObjects::Children) {
    CollectNavGeometry(transform(), layerMask, obstacleMask, in.geometry);
  } else {
    Scene::ForEachLoadedRoot([&](GameObject* root) {
      CollectNavGeometry(root->transform(), layerMask, obstacleMask, in.geometry);
      return true;
    });
  }
  return in;
}

bool NavMeshSurface::BuildNavMesh() { return Build(CollectInput()); }

bool NavMeshSurface::RefreshNavMesh() {
  Input in = CollectInput();
  if (crowd_ && builtFrom_ && in.SameAs(*builtFrom_)) return true;
  return Build(std::move(in));
}

bool NavMeshSurface::Build(Input input) {
  // Dropped first, so that after a failed build RefreshNavMesh finds nothing to match and tries
  // again.
  builtFrom_.reset();
  const NavBuildSettings& s = input.settings;
  const NavGeometry& geometry = input.geometry;
  std::vector<Ref<NavMeshAgent>> keep;
  if (crowd_) keep = crowd_->DetachAll();
  crowd_.reset();
  polygons_ = 0;
  ++builds_;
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
  // Runs once crowd_ is set, because Place looks for agents' ground through crowd().
  if (auto* sys = Engine::Current().FindSystem<NavigationSystem>()) sys->PlaceUnplacedAgents();
  // Moved only now: s and geometry are references into input.
  builtFrom_ = std::make_unique<Input>(std::move(input));
  return true;
}

void NavMeshSurface::RemoveData() {
  crowd_.reset();  // detaches its agents
  builtFrom_.reset();
  polygons_ = 0;
}

bool NavMeshSurface::hasNavMesh() const { return crowd_ != nullptr; }
int NavMeshSurface::polygonCount() const { return polygons_; }

std::optional<vec3> NavMeshSurface::SamplePosition(vec3 p, float maxDistance) const {
  if (!crowd_ || !(maxDistance > 0)) return std::nullopt;
  auto at = crowd_->Nearest(p, vec3(maxDistance));
  // A point can be within the limit on each axis and still be too far: offsets of 0.9 on all three
  // with a limit of 1 give a length of 1.56.
  if (!at || glm::length(*at - p) > maxDistance) return std::nullopt;
  return at;
}

void NavMeshSurface::OnEnable() { Engine::Current().System<NavigationSystem>().Add(this); }

void NavMeshSurface::Start() {
  // A surface built by an explicit call before Start is not built a second time.
  if (buildOnStart && !crowd_) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
  RemoveData();
  if (auto* sys = Engine::Current().FindSystem<NavigationSystem>()) sys->Remove(this);
}

}  // namespace airside
