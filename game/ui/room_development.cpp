/*
 * Opens the room's decoration objects and works out which are still closed, from each object's
 * position in RoomItems and the opened ids in the player record. The record is read afresh
 * whenever it is needed, and no copy of it is kept here. Awake puts the room in an engine-wide
 * slot that current() reads, so it has to run before Init, whose page building looks the room up
 * there.
 */
#include "game/ui/room_development.h"

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/core/data_manager.h"
#include "game/meta/room_rules.h"
#include "game/ui/item_offer_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/room_development_panel.h"

namespace airside::game {

namespace {

struct CurrentRoom : EngineSystem {
  Ref<RoomDevelopmentLevel> room;
};

// Without a data manager the list is empty, so every item then counts as closed.
std::vector<std::string> Opened() {
  DataManager* data = DataManager::Instance();
  return data ? data->GetOpenedRoomItems() : std::vector<std::string>{};
}

}  // namespace

RoomDevelopmentLevel* RoomDevelopmentLevel::current() {
  Engine* e = Engine::CurrentOrNull();
  CurrentRoom* slot = e ? e->FindSystem<CurrentRoom>() : nullptr;
  return slot ? slot->room.Get() : nullptr;
}

void RoomDevelopmentLevel::Awake() { Engine::Current().System<CurrentRoom>().room = this; }

void RoomDevelopmentLevel::OnDestroy() {
  // Clears the slot only while it still names this room, so a room destroyed after its successor
  // woke does not unregister the new one.
  if (Engine* e = Engine::CurrentOrNull())
    if (CurrentRoom* slot = e->FindSystem<CurrentRoom>(); slot && slot->room.Get() == this) slot->room.Reset();
}

void RoomDevelopmentLevel::Init() {
  if (RoomDevelopmentPanel* panel = rooomDevelopmentPanel.Get()) panel->CreateItemPanels();
  GiveIndexToItems();
  OpenBoughtItems();
}

void RoomDevelopmentLevel::GiveIndexToItems() {
  for (size_t i = 0; i < RoomItems.size(); ++i)
    if (RoomDevelopmentItem* item = Item(int(i))) item->indexID = int(i);
}

// Gives null for an index out of range, an empty slot or an object without the component, so test
// the result before use.
RoomDevelopmentItem* RoomDevelopmentLevel::Item(int index) const {
  if (index < 0 || index >= int(RoomItems.size())) return nullptr;
  Transform* t = RoomItems[size_t(index)].Get();
  return t ? t->gameObject()->GetComponent<RoomDevelopmentItem>() : nullptr;
}

void RoomDevelopmentLevel::GrowItem(int index, float from, float seconds, bool withCurve) {
  RoomDevelopmentItem* item = Item(index);
  if (!item) return;
  Transform* t = item->transform();
  Tweens::Kill(t);  // a grow still running starts over from the beginning
  item->gameObject()->SetActive(true);
  // Both ends come from restScale, not from the current scale, so an interrupted grow cannot
  // shrink the final size: restScale 2 with from 0.1 runs from 0.2 to 2.
  t->SetLocalScale(item->restScale * from);
  Tween grow = Tweens::Scale(t, item->restScale, seconds);
  if (withCurve && animCurve) grow.SetEase(animCurve);
}

void RoomDevelopmentLevel::OpenBoughtItems() {
  for (int index : room::OpenedIndices(Opened(), int(RoomItems.size()))) GrowItem(index, 0, kGrowSeconds, true);
}

std::vector<RoomItem> RoomDevelopmentLevel::GetClosedItemList() {
  std::vector<RoomItem> out;
  for (int index : room::ClosedIndices(Opened(), int(RoomItems.size())))
    if (RoomDevelopmentItem* item = Item(index)) out.push_back({index, item->itemImage});
  return out;
}

std::optional<RoomItem> RoomDevelopmentLevel::GetOneFromClosedItemList() {
  std::vector<RoomItem> closed = GetClosedItemList();
  if (closed.empty()) return std::nullopt;
  return closed[size_t(Random::Range(0, int(closed.size())))];
}

bool RoomDevelopmentLevel::CreateOffer() {
  offerItems.clear();
  costs.clear();
  std::vector<int> picked = room::PickOffer(room::ClosedIndices(Opened(), int(RoomItems.size())));
  if (picked.empty()) {
    Log::Info("Every room item is open: no item offer");
    return false;
  }
  for (size_t i = 0; i < picked.size(); ++i) {
    RoomDevelopmentItem* item = Item(picked[i]);
    offerItems.push_back(item);
    // Only the first two get a price; a third item is offered without an entry in costs.
    if (i < 2 && item) costs.push_back(room::OfferPrice(item->itemCost));
  }
  MenuManager* menu = MenuManager::Instance();
  if (ItemOfferPanel* panel = menu ? menu->GetPanel<ItemOfferPanel>() : nullptr) panel->SetOfferPanel(offerItems, costs);
  return true;
}

}  // namespace airside::game
