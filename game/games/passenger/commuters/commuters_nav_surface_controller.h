#pragma once
// Keeps the stop's walkable surface in step with what moves over it (vehicles, flying parts): looked at every
// second from one second after it starts, rebuilt when something it stands on has changed.
#include "engine/core/component.h"

namespace airside {
class NavMeshSurface;
}

namespace airside::game {

class CommutersNavSurfaceController : public Component {
 public:
  Ref<NavMeshSurface> navSurface;

  void Start() override;
};

}  // namespace airside::game
