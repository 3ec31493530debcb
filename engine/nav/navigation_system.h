#pragma once
// NavigationSystem: the enabled surfaces and agents of the current engine; moves every crowd once per frame.
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"

namespace airside {

class NavMeshSurface;
class NavMeshAgent;

class NavigationSystem : public EngineSystem {
 public:
  void OnAfterRoutines() override;

  void Add(NavMeshSurface* s);
  void Remove(NavMeshSurface* s);
  void Add(NavMeshAgent* a);
  void Remove(NavMeshAgent* a);
  // Puts every enabled agent that is on no surface onto the first built surface under it.
  void PlaceUnplacedAgents();
  // Tries to put one agent on a built surface; false when none is under it.
  bool Place(NavMeshAgent* a);

 private:
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace airside
