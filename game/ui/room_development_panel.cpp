/*
 * Runs the room store: fills pages of cells from the room, slides between them, buys items and
 * swaps the level for the store view and back. startIndex, the room index of the first cell on the
 * current page, is the shared state; the page number, the arrows and the cell contents follow from
 * it. CreateItemPanels has to run first, since ShowItems and Slide only reach pages that are
 * built. Ownership and coins are read again on each fill, so a purchase shows at the next
 * ShowItems. ExitStore brings the level back and needs the fog state that Open saved.
 */
#include "game/ui/room_development_panel.h"

#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/camera_manager.h"
#include "game/core/data_manager.h"
#include "game/core/level.h"
#include "game/core/sub_game.h"
#include "game/meta/room_rules.h"
#include "game/meta/wallet.h"
#include "game/sdk/analytics.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/grid_lottery.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/room_development.h"
#include "game/ui/set_shown.h"
#include "game/ui/ui_motion.h"

namespace airside::game {

using MirelSdk::Analytics;
using MirelSdk::MirelAttributionEnums;

namespace {

bool Owned(int index) {
  DataManager* data = DataManager::Instance();
  if (!data) return false;
  // Ids are compared as decimal text, so index 4 is owned when the list holds "4".
  for (const std::string& id : data->GetOpenedRoomItems())
    if (id == std::to_string(index)) return true;
  return false;
}

void SetOutline(const Ref<ui::Image>& image, bool on) {
  if (ui::Image* i = image.Get()) i->outline = on;
}

}  // namespace

void RoomDevelopmentUIItem::ShowOwned(bool owned) {
  SetShown(boughtImage, owned);
  SetShown(costImage, !owned);
  SetOutline(backgroundImg, owned);
}

void ItemsPanelController::BuyItem(int itemIndex) {
  // itemIndex counts within this page, while cell->indexID counts through the room: the third cell
  // of the second page has itemIndex 2 and indexID 11. A cell without myItem, which ShowItems
  // sets, cannot be bought.
  if (itemIndex < 0 || itemIndex >= int(items.size()) || !items[size_t(itemIndex)]) return;
  RoomDevelopmentUIItem* cell = items[size_t(itemIndex)].Get();
  RoomDevelopmentItem* item = cell->myItem.Get();
  if (!item) return;
  // Nothing below happens unless the wallet accepts the purchase; Owned is asked after a refusal
  // only to word the warning.
  if (!Wallet::Current().BuyRoomItem(cell->indexID, item->itemCost)) {
    Log::Warning("Room item " + std::to_string(cell->indexID) + " not bought: " +
                 (Owned(cell->indexID) ? "owned already" : "the coins do not cover its price"));
    return;
  }
  Analytics::LogAttributionEvent(MirelAttributionEnums::item_unlocked_from_store);
  if (RoomDevelopmentLevel* room = RoomDevelopmentLevel::current())
    room->GrowItem(cell->indexID, 0.1f, RoomDevelopmentPanel::kBuyGrowSeconds, false);
  cell->ShowOwned(true);
  if (RoomDevelopmentPanel* panel = gameObject()->GetComponentInParent<RoomDevelopmentPanel>()) {
    panel->ClosePanel();
    // Refills the folded page, because with fewer coins other cells may no longer be affordable.
    panel->ShowItems(panel->startIndex, panel->CurrentPage());
  }
}

int RoomDevelopmentPanel::CurrentPage() const { return startIndex / room::kCellsPerPage; }

void RoomDevelopmentPanel::Open() {
  UIPanel::Open();
  HideCrossPromo();
  RoomDevelopmentLevel* room = RoomDevelopmentLevel::current();
  if (room) SetShown(room->storeLight, true);
  if (GridLottery* lights = room ? room->gameObject()->GetComponentInChildren<GridLottery>() : nullptr) lights->Restart();
  if (SubGame* sub = SubGame::current()) sub->gameObject()->SetActive(false);
  if (CameraManager* cameras = CameraManager::Instance()) cameras->SwitchToStoreCamera();
  // Has to be read before the fog goes off, and ExitStore has to come before the next Open, or the
  // store's fog-free state would be saved as the level's.
  levelFog_ = RenderSettings::fog();
  RenderSettings::SetFog(false);
  // The HUD stays open below the store but out of sight (and out of reach) while shopping.
  MenuManager* menu = MenuManager::Instance();
  if (InGamePanel* hud = menu ? menu->GetPanel<InGamePanel>() : nullptr; hud && hud->canvasGroup)
    hud->canvasGroup->alpha = 0;
  OpenPanel();
  ShowItems(startIndex, CurrentPage());
}

void RoomDevelopmentPanel::CreateItemPanels() {
  RoomDevelopmentLevel* room = RoomDevelopmentLevel::current();
  int count = room ? room->ItemPlaceCount() : 0;
  Transform* holder = itemsPanelHolder ? itemsPanelHolder->transform() : nullptr;
  if (!itemsPanel || !holder) {
    Log::Error("The room store has no page template or holder: no store pages");
    return;
  }
  itemsPanels.clear();
  // 27 places give three pages, at x 0, 1000 and 2000; only the first starts active, and ShowItems
  // activates the others when they are reached.
  for (int p = 0; p < count / room::kCellsPerPage; ++p) {
    ItemsPanelController* page = itemsPanel(holder);
    if (auto* rect = page->gameObject()->GetComponent<ui::RectTransform>()) rect->anchoredPosition = {kPageWidth * float(p), 0};
    else page->transform()->SetLocalPosition({kPageWidth * float(p), 0, 0});
    page->gameObject()->SetActive(p == 0);
    itemsPanels.push_back(page);
  }
  startIndex = 0;
  ShowItems(0, 0);
}

void RoomDevelopmentPanel::ShowItems(int start, int page) {
  // Works from the member startIndex, not from start, so a caller that changes page sets the
  // member first.
  CheckButtonsActivation();
  RoomDevelopmentLevel* room = RoomDevelopmentLevel::current();
  if (!room || page < 0 || page >= int(itemsPanels.size()) || !itemsPanels[size_t(page)]) return;
  ItemsPanelController* controller = itemsPanels[size_t(page)].Get();
  controller->gameObject()->SetActive(true);
  int coins = Wallet::Current().Coins();
  for (int i = 0; i < int(controller->items.size()); ++i) {
    RoomDevelopmentUIItem* cell = controller->items[size_t(i)].Get();
    // Cell i shows room item start + i, so page 1 with start 9 covers items 9 to 17.
    RoomDevelopmentItem* item = room->Item(start + i);
    if (!cell || !item) continue;
    if (cell->itemImg) cell->itemImg->sprite = item->itemImage;
    if (cell->costText) cell->costText->text = std::to_string(item->itemCost);
    if (cell->nameText) cell->nameText->text = item->displayName;
    cell->myItem = item;
    cell->indexID = start + i;
    cell->ShowOwned(Owned(start + i));
    if (cell->costImage) cell->costImage->interactable = coins >= item->itemCost;
    ++itemCounter;
  }
}

void RoomDevelopmentPanel::CheckButtonsActivation() {
  bool previous = previousButton && previousButton->activeSelf();
  bool next = nextButton && nextButton->activeSelf();
  room::CheckPageButtons(startIndex, previous, next);
  SetShown(previousButton, previous);
  SetShown(nextButton, next);
}

void RoomDevelopmentPanel::Slide(int step) {
  if (!clickable) return;
  int target = startIndex + step * room::kCellsPerPage;
  // The test for a negative target is needed on its own: from the first page, -9 / 9 is -1, which
  // is below the page count.
  if (target < 0 || target / room::kCellsPerPage >= int(itemsPanels.size())) return;  // no page there
  // Locks the arrows until done runs; a press during the slide would measure its end from a holder
  // still in motion and leave the pages off their grid.
  clickable = false;
  int leaving = CurrentPage();
  startIndex = target;
  CheckButtonsActivation();
  ShowItems(startIndex, CurrentPage());
  auto* holder = itemsPanelHolder ? itemsPanelHolder->GetComponent<ui::RectTransform>() : nullptr;
  Ref<RoomDevelopmentPanel> self(this);
  auto done = [self, leaving] {
    RoomDevelopmentPanel* panel = self.Get();
    if (!panel) return;
    panel->clickable = true;
    // leaving was taken before startIndex moved, so this hides the old page, and only once the
    // slide is over.
    if (leaving != panel->CurrentPage() && leaving < int(panel->itemsPanels.size()))
      SetShown(panel->itemsPanels[size_t(leaving)], false);
  };
  if (!holder) {
    done();
    return;
  }
  // The holder moves against the step: from x 0, a step of +1 ends at -1000, which brings the page
  // at 1000 into view.
  motion::AnchoredMove(holder, holder->anchoredPosition - vec2(kPageWidth * float(step), 0), kSlideSeconds)
      .SetEase(Ease::OutQuad)
      .OnComplete(done);
}

void RoomDevelopmentPanel::NextItemsPanel() { Slide(+1); }
void RoomDevelopmentPanel::PreviousItemsPanel() { Slide(-1); }

void RoomDevelopmentPanel::OpenPanel() {
  SetShown(store, true);
  SetShown(openButton, false);
  SetShown(closeButton, true);
}

void RoomDevelopmentPanel::ClosePanel() {
  SetShown(store, false);
  SetShown(openButton, true);
  SetShown(closeButton, false);
}

void RoomDevelopmentPanel::ExitStore() {
  ShowCrossPromo();
  if (RoomDevelopmentLevel* room = RoomDevelopmentLevel::current()) SetShown(room->storeLight, false);
  MenuManager* menu = MenuManager::Instance();
  if (InGamePanel* hud = menu ? menu->GetPanel<InGamePanel>() : nullptr) {
    SetShown(hud->storeButton, true);
    if (hud->canvasGroup) hud->canvasGroup->alpha = 1;
  }
  if (menu) menu->ClosePanel<RoomDevelopmentPanel>();
  else Close();
  // SubGame::current() has to find the sub-game while its object is inactive, as Open left it.
  if (SubGame* sub = SubGame::current()) {
    if (sub->transform()->childCount() > 0) sub->transform()->GetChild(0)->gameObject()->SetActive(true);
    if (Mirel::Runtime::Level* level = Mirel::Runtime::Level::current()) level->gameObject()->SetActive(true);
    sub->gameObject()->SetActive(true);
  }
  if (CameraManager* cameras = CameraManager::Instance()) cameras->SwitchToGameCamera();
  RenderSettings::SetFog(levelFog_);
}

}  // namespace airside::game
