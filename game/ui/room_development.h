#pragma once
// The room of decoration items: every decoration object of the room in the fixed order that gives the item
// indices, shown once opened with a grow animation. The store, the chests, the item offer, the level-end
// panel's box and the slot machine all open items here; the player record keeps the opened indices.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/image.h"
#include "engine/tween/ease.h"
#include "game/ui/room_items.h"

namespace airside::game {

class RoomDevelopmentPanel;

// On each decoration object of the room.
class RoomDevelopmentItem : public Component {
 public:
  TextureId itemImage = 0;
  int itemCost = 0;
  int indexID = 0;
  std::string displayName;
  vec3 restScale{1};  // the scale the grow animation ends at
};

class RoomDevelopmentLevel : public Component, public game::RoomItems {
 public:
  static constexpr float kGrowSeconds = 1.0f;

  // The room that exists now (set when it is created).
  static RoomDevelopmentLevel* current();

  Ref<RoomDevelopmentPanel> rooomDevelopmentPanel;
  Ref<GameObject> storeLight;
  std::vector<Ref<Transform>> RoomItems;
  EaseFunction animCurve;
  std::vector<int> costs;
  std::vector<Ref<RoomDevelopmentItem>> offerItems;

  void Awake() override;
  void OnDestroy() override;

  // Once, from the start-up sequence after the player record is loaded.
  void Init();
  void GiveIndexToItems();
  // Shows every opened item and replays the grow animation of each.
  void OpenBoughtItems() override;
  std::vector<RoomItem> GetClosedItemList() override;
  std::optional<RoomItem> GetOneFromClosedItemList();
  int ItemPlaceCount() const override { return int(RoomItems.size()); }
  // Builds the item offer (up to three closed items, the first two at half price) and hands it to the offer
  // panel; false when no item is closed.
  bool CreateOffer();

  RoomDevelopmentItem* Item(int index) const;
  // Activates the item and grows it from `from` times its scale to its scale.
  void GrowItem(int index, float from, float seconds, bool withCurve);
};

}  // namespace airside::game
