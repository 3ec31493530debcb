#pragma once
// The room store: pages of nine item cells over the room, paged with a slide, each cell with its picture,
// price and buy button (usable only when the coins cover it) or its owned mark. The grid folds away
// (ClosePanel) to show the room and comes back with the open button; ExitStore returns to the level.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class RoomDevelopmentItem;

// On each cell of a page.
class RoomDevelopmentUIItem : public Component {
 public:
  Ref<RoomDevelopmentItem> myItem;
  int indexID = 0;
  Ref<ui::Button> costImage;
  Ref<GameObject> boughtImage;
  Ref<ui::Text> costText;
  Ref<ui::Text> nameText;
  Ref<ui::Image> itemImg;
  Ref<ui::Image> backgroundImg;

  void ShowOwned(bool owned);
};

// On each page of nine cells.
class ItemsPanelController : public Component {
 public:
  std::vector<Ref<RoomDevelopmentUIItem>> items;
  // The buy button of cell itemIndex (0..8) of this page.
  void BuyItem(int itemIndex);
};

class RoomDevelopmentPanel : public Mirel::UI::UIPanel {
 public:
  static constexpr float kPageWidth = 1000;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kBuyGrowSeconds = 0.5f;

  // Builds one page of cells under the holder (the layout's template of a page).
  std::function<ItemsPanelController*(Transform* holder)> itemsPanel;
  Ref<GameObject> itemsPanelHolder;
  Ref<GameObject> store;
  Ref<GameObject> openButton;
  Ref<GameObject> closeButton;
  Ref<GameObject> nextButton;
  Ref<GameObject> previousButton;
  Ref<GameObject> background;
  int itemCounter = 0;
  int startIndex = 0;
  std::vector<Ref<ItemsPanelController>> itemsPanels;
  bool clickable = true;

  void Open() override;
  void CreateItemPanels();
  void ShowItems(int startIndex, int page);
  void NextItemsPanel();
  void PreviousItemsPanel();
  void CheckButtonsActivation();
  void OpenPanel();
  void ClosePanel();
  void ExitStore();

  // The page now shown (startIndex div 9).
  int CurrentPage() const;

 private:
  void Slide(int step);
  // The level's fog would hide the room; it comes back with the level.
  bool levelFog_ = false;
};

}  // namespace airside::game
