#pragma once
// The room of decoration items as the level-end panel sees it. The room-development scene object implements
// this interface; while there is none in the scene, the panel treats the room as having no item places.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/image.h"

namespace airside::game {

struct RoomItem {
  int index = 0;
  TextureId image = 0;
};

class RoomItems {
 public:
  virtual ~RoomItems() = default;
  // Items the player does not own yet.
  virtual std::vector<RoomItem> GetClosedItemList() = 0;
  // Number of item places of the room.
  virtual int ItemPlaceCount() const = 0;
  // Shows the owned items in the room.
  virtual void OpenBoughtItems() = 0;

  static RoomItems* Find() { return GameObject::FindObjectOfType<RoomItems>(); }
};

}  // namespace airside::game
