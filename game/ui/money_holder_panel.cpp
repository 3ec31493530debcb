#include "game/ui/money_holder_panel.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "engine/core/engine.h"
#include "game/meta/wallet.h"
#include "game/ui/menu_manager.h"

namespace airside::game {

void MoneyHolderPanel::Awake() {
  Ref<MoneyHolderPanel> self(this);
  walletListener_ = Wallet::Current().Subscribe([self](const WalletChange& change) {
    MoneyHolderPanel* panel = self.Get();
    if (!panel) return;
    if (change.CoinDelta() > 0) panel->AddMoneyUI(change.coinsBefore, change.CoinDelta());
    else if (change.CoinDelta() < 0) panel->RemoveMoneyUI(-change.CoinDelta());
  });
}

void MoneyHolderPanel::OnDestroy() {
  if (Wallet* wallet = Engine::Current().FindSystem<Wallet>()) wallet->Unsubscribe(walletListener_);
}

void MoneyHolderPanel::Open() {
  UIPanel::Open();
  MoneyTextUpdate();
  if (removedMoneyText) removedMoneyText->gameObject()->SetActive(false);
  if (GameObject* bg = background.Get()) bg->SetActive(false);
  // A gain label still fading from the last win does not follow the player into the next screen.
  if (ui::Text* collected = collectedText.Get(); collected && !counting_.IsActive()) {
    collectedFade_.Kill();
    collected->gameObject()->SetActive(false);
  }
}

void MoneyHolderPanel::Close() {
  UIPanel::Close();
  if (reopening_) return;
  reopening_ = true;
  if (MenuManager* menu = MenuManager::Instance()) menu->OpenPanel<MoneyHolderPanel>();
  reopening_ = false;
}

void MoneyHolderPanel::MoneyTextUpdate() {
  if (currentMoneyText) currentMoneyText->text = std::to_string(Wallet::Current().Coins());
}

void MoneyHolderPanel::AddMoneyUI(int currentAmount, int addedAmount) {
  if (ui::Text* collected = collectedText.Get()) {
    collected->text = "+" + std::to_string(addedAmount);
    // The gain label shows while the coins fly in, then fades so it never lingers into the next level.
    collected->color.a = 1;
    collected->gameObject()->SetActive(true);
    collectedFade_.Kill();
    Ref<ui::Text> label = collected;
    collectedFade_ = ui::UiTweens::Fade(collected, 0, 0.4f)
                         .SetDelay(kCountDelay + kCountDuration + 0.6f)
                         .OnComplete([label] {
                           if (label) label->gameObject()->SetActive(false);  // its outline goes too
                         });
  }
  if (moneyCollect) moneyCollect->GenerateItems(std::clamp(addedAmount, 1, 100));
  // A second gain while the first still counts takes over from it, so the last total shown is the right one.
  counting_.Kill();
  Ref<ui::Text> text = currentMoneyText;
  counting_ = Tweens::Value(currentAmount, currentAmount + addedAmount, kCountDuration,
                            [text](int v) {
                              if (text) text->text = std::to_string(v);
                            })
                  .SetEase(Ease::OutQuad)
                  .SetDelay(kCountDelay)
                  .SetTarget(this);
}

void MoneyHolderPanel::RemoveMoneyUI(int amount) {
  MoneyTextUpdate();
  if (ui::Text* removed = removedMoneyText.Get()) {
    removed->text = "-" + std::to_string(amount);
    BgFlash();
    removed->gameObject()->SetActive(false);
    removed->gameObject()->SetActive(true);
  } else {
    BgFlash();
  }
}

void MoneyHolderPanel::BgFlash() {
  if (GameObject* bg = background.Get()) {
    bg->SetActive(false);
    bg->SetActive(true);
  }
}

}  // namespace airside::game
