#pragma once
// Keeps the stop's walkable surface in step with what moves over it (vehicles, flying parts): rebuilt every
// second from one second after it starts.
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
