/*
 * Shows up to three room items on cards, sells the first two for coins and gives the third for a
 * rewarded video. SetOfferPanel fills the cards and keeps the items in offerItems, where slot
 * numbers 0, 1 and 2 tie each card to its button handler. Coin purchases go through BuyOffer and
 * the wallet, the video deal through RewardThrough and BestDeal. Close puts the buttons and owned
 * marks back for the next offer and may hand over to the cross promotion.
 */
#include "game/ui/reward_through.h"
#include "game/ui/item_offer_panel.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/core/data_manager.h"
#include "game/core/remote_manager.h"
#include "game/meta/room_rules.h"
#include "game/meta/wallet.h"
#include "game/sdk/analytics.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/panel_haptic.h"
#include "game/ui/multiple_chest_panel.h"
#include "game/ui/room_development.h"
#include "game/ui/set_shown.h"

namespace airside::game {

using MirelSdk::Analytics;
using MirelSdk::MirelAttributionEnums;

namespace {

// Returns null for a slot past the end as well as for an empty reference, so callers need one
// test.
RoomDevelopmentItem* OfferItem(const std::vector<Ref<RoomDevelopmentItem>>& items, size_t slot) {
  return slot < items.size() ? items[slot].Get() : nullptr;
}

// Opens an item without any payment, for the video deal; coin purchases are recorded by the
// wallet's BuyRoomItem instead.
void OpenItem(int index) {
  if (DataManager* data = DataManager::Instance()) data->AddToOpenedRoomItems(std::to_string(index));
  if (RoomDevelopmentLevel* room = RoomDevelopmentLevel::current()) room->OpenBoughtItems();
}

}  // namespace

void ItemOfferPanel::Open() {
  RoomDevelopmentLevel* room = RoomDevelopmentLevel::current();
  if (!room) {
    Log::Warning("No room in the scene: the item offer is not opened");
    return;
  }
  UIPanel::Open();
  if (!room->CreateOffer()) {
    // The base Close is called on purpose: this class's own Close would see an open panel and
    // could show the cross promotion for an offer that never appeared.
    UIPanel::Close();
    return;
  }
  if (GameObject* holder = offer_holder.Get()) {
    Transform* t = holder->transform();
    // A scale-in cut short by a quick reopening must not become the holder's size.
    if (!scalingIn_) restScale_ = t->localScale();
    Tweens::Kill(t);
    t->SetLocalScale(vec3(0));
    // Stays set until the tween completes. If the panel is reopened halfway, the flag makes Open
    // keep the old restScale_ instead of the partial size.
    scalingIn_ = true;
    Ref<ItemOfferPanel> self(this);
    Tweens::Scale(t, restScale_, kScaleInSeconds).SetEase(Ease::OutQuint).OnComplete([self] {
      if (self) self->scalingIn_ = false;
    });
  }
}

void ItemOfferPanel::SetOfferPanel(const std::vector<Ref<RoomDevelopmentItem>>& items, const std::vector<int>& costs) {
  offerItems = items;
  // The order must match the slots used by the button handlers. With one item only offer1 shows,
  // and the other two cards are hidden.
  const Ref<GameObject> cards[] = {offer1, offer2, bestOffer};
  for (size_t i = 0; i < 3; ++i) {
    RoomDevelopmentItem* item = OfferItem(offerItems, i);
    SetShown(cards[i], item != nullptr);  // fewer closed items than cards: the empty ones stay away
    if (!item) continue;
    if (i < itemIcons.size() && itemIcons[i]) itemIcons[i]->sprite = item->itemImage;
    if (i < itemNames.size() && itemNames[i]) itemNames[i]->text = item->displayName;
  }
  // The label is also where BuyOffer reads the price, so it must hold a bare number. The third
  // card has no coin price.
  if (offer1_money_text && costs.size() > 0) offer1_money_text->text = std::to_string(costs[0]);
  if (offer2_money_text && costs.size() > 1) offer2_money_text->text = std::to_string(costs[1]);
}

void ItemOfferPanel::BuyOffer(size_t slot, const Ref<ui::Text>& priceText, const Ref<GameObject>& button,
                              const Ref<GameObject>& owned) {
  RoomDevelopmentItem* item = OfferItem(offerItems, slot);
  if (!item || !priceText) return;
  // Parsing the label charges the player exactly the amount on screen. The limit passed is 1 <<
  // 30, or 1073741824.
  std::optional<int> price = room::ParseItemIndex(priceText->text, 1 << 30);
  if (!price) {
    Log::Error("Offer price \"" + priceText->text + "\" is not a number");
    return;
  }
  if (Wallet::Current().Coins() < *price) {
    PanelHaptic(HapticTypes::Failure);
    return;
  }
  Log::Info("Opened item index is -------->  " + std::to_string(item->indexID));
  // The wallet can still refuse after the balance check; the card then stays unsold and no success
  // haptic plays.
  if (!Wallet::Current().BuyRoomItem(item->indexID, *price)) return;
  if (RoomDevelopmentLevel* room = RoomDevelopmentLevel::current()) room->OpenBoughtItems();
  PanelHaptic(HapticTypes::HeavyImpact);
  // Hiding the button in favour of the owned mark keeps the same card from being bought twice.
  SetShown(button, false);
  SetShown(owned, true);
}

void ItemOfferPanel::OfferOneButtonPressed() { BuyOffer(0, offer1_money_text, offer_button_1, purchased_1); }
void ItemOfferPanel::OfferTwoButtonPressed() { BuyOffer(1, offer2_money_text, offer_button_2, purchased_2); }

void ItemOfferPanel::BestDealButtonPressed() {
  RewardThrough(this, &ItemOfferPanel::LogEventsOnDealButtonPressed, &ItemOfferPanel::BestDeal);
  PanelHaptic(HapticTypes::HeavyImpact);
}

void ItemOfferPanel::LogEventsOnDealButtonPressed() {
  Analytics::LogAnalyticsEvent("rw_monetization");
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_monetization);
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_offer);
}

void ItemOfferPanel::BestDeal() {
  RoomDevelopmentItem* item = OfferItem(offerItems, 2);
  // Close empties offerItems, so a reward that arrives after the panel has closed finds no item
  // and opens nothing.
  if (!item) return;
  Analytics::LogAttributionEvent(MirelAttributionEnums::item_unlocked);
  OpenItem(item->indexID);
  SetShown(offer_button_3, false);
  SetShown(purchased_3, true);
}

void ItemOfferPanel::Close() {
  // Every panel switch closes every panel: only an offer that was on screen hands over to the promotion.
  bool wasOpen = IsOpen();
  // IsOpen has to be read before this call, which ends the open state that the promotion test
  // below depends on.
  UIPanel::Close();
  const RemoteManager* remote = RemoteManager::Instance();
  MenuManager* menu = MenuManager::Instance();
  InGamePanel* hud = menu ? menu->GetPanel<InGamePanel>() : nullptr;
  MultipleChestPanel* chests = menu ? menu->GetPanel<MultipleChestPanel>() : nullptr;
  if (wasOpen && remote && remote->remote_xpromo_on_off == 1 && !(chests && chests->IsOpen()) && hud &&
      hud->loaderPassed)
    ShowCrossPromo();
  // All cards are shown again here; the next SetOfferPanel hides those without an item.
  for (const Ref<GameObject>& o : {offer1, offer2, bestOffer, offer_button_1, offer_button_2, offer_button_3})
    SetShown(o, true);
  for (const Ref<GameObject>& o : {purchased_1, purchased_2, purchased_3}) SetShown(o, false);
  offerItems.clear();
}

void ItemOfferPanel::CloseMe() {
  // Going through the menu is the normal way; without a MenuManager the panel closes itself.
  if (MenuManager* menu = MenuManager::Instance()) menu->ClosePanel<ItemOfferPanel>();
  else Close();
}

}  // namespace airside::game
