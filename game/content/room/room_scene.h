#pragma once
// The room of decorations, built from primitives away from the levels, with its store light, the store
// camera that looks at it, and the pictures of its items for the panels.
#include "engine/core/math.h"

namespace airside::game {

class RoomDevelopmentLevel;
class RoomDevelopmentPanel;
class CameraManager;

inline constexpr vec3 kRoomOrigin{500, 0, 0};

// Builds the room (every item hidden until the start-up opens the owned ones) and aims the store camera.
RoomDevelopmentLevel* BuildRoom(RoomDevelopmentPanel* store, CameraManager* cameras);
// Registers the items' pictures ("room_item_0".."room_item_26") and the chest and paging pictures.
void RegisterRoomIcons();

}  // namespace airside::game
