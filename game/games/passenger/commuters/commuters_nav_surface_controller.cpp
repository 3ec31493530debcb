/*
 * The surface reference is read afresh at each tick, so one that is missing or gone is skipped.
 */
#include "game/games/passenger/commuters/commuters_nav_surface_controller.h"

#include "engine/nav/nav_mesh_surface.h"

namespace airside::game {

void CommutersNavSurfaceController::Start() {
  InvokeRepeating("Rebuild", 1, 1, [this] {
    if (NavMeshSurface* surface = navSurface.Get()) surface->RefreshNavMesh();
  });
}

}  // namespace airside::game
