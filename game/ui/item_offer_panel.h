#pragma once
// The item offer: up to three closed room items, the first two at half price for coins and the third for
// a rewarded video. Opened by the level-end panel every few levels while items remain closed; with one or
// two closed items only those cards show, with none the panel does not open.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class RoomDevelopmentItem;

class ItemOfferPanel : public Mirel::UI::UIPanel {
 public:
  static constexpr float kScaleInSeconds = 1.0f;

  Ref<GameObject> offer_holder;
  Ref<ui::Text> offer1_money_text;
  Ref<ui::Text> offer2_money_text;
  Ref<ui::Text> removedMoneyText;
  Ref<GameObject> removedMoneyHolder;
  Ref<GameObject> offer1, offer2, bestOffer;
  Ref<GameObject> offer_button_1, offer_button_2, offer_button_3;
  Ref<GameObject> purchased_1, purchased_2, purchased_3;
  std::vector<Ref<ui::Image>> itemIcons;
  std::vector<Ref<ui::Text>> itemNames;  // the item's name under each picture
  std::vector<Ref<RoomDevelopmentItem>> offerItems;

  void Open() override;
  void Close() override;
  void SetOfferPanel(const std::vector<Ref<RoomDevelopmentItem>>& items, const std::vector<int>& costs);
  void OfferOneButtonPressed();
  void OfferTwoButtonPressed();
  void BestDealButtonPressed();
  void LogEventsOnDealButtonPressed();
  void BestDeal();
  void CloseMe();

 private:
  vec3 restScale_{1};
  bool scalingIn_ = false;
  void BuyOffer(size_t slot, const Ref<ui::Text>& price, const Ref<GameObject>& button, const Ref<GameObject>& owned);
};

}  // namespace airside::game
