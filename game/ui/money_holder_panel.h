#pragma once
// The coin counter at the top of the screen. It never stays closed: closing it (as every panel switch does)
// opens it again at once. It follows the wallet: gains count up with a burst of coin icons flying to it,
// spending flashes the loss.
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/ui/generate_2d_collectable_item.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class MoneyHolderPanel : public Mirel::UI::UIPanel {
 public:
  static constexpr float kCountDuration = 1.8f;
  static constexpr float kCountDelay = 0.2f;

  Ref<GameObject> background;
  Ref<Generate2dCollectableItem> moneyCollect;
  Ref<ui::Text> currentMoneyText;
  Ref<ui::Text> removedMoneyText;
  Ref<ui::Text> addedMoneyText;
  Ref<ui::Text> collectedText;

  void Awake() override;
  void OnDestroy() override;
  void Open() override;
  void Close() override;
  void MoneyTextUpdate();
  void AddMoneyUI(int currentAmount, int addedAmount);
  void RemoveMoneyUI(int amount);
  void BgFlash();

 private:
  Tween counting_;
  Tween collectedFade_;
  bool reopening_ = false;
  int walletListener_ = 0;
};

}  // namespace airside::game
