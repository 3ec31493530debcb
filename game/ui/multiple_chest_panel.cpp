/*
 * Runs one visit to the chests: Open sets up the prize, the key icons and the chest buttons, and
 * each accepted press asks the run for an opening and shows what it gave. The run decides keys and
 * prizes, while the panel keeps the look in step, with keysChildCount pointing at the next key
 * icon to hide. Spending the last key leads either to the next button or, after a delay, to the
 * video offer, which comes back through RewardMoreKeys. Leaving destroys the chests before the
 * panel closes. Delayed callbacks hold a Ref and check it before touching the panel.
 */
#include "game/ui/reward_through.h"
#include "game/ui/multiple_chest_panel.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/core/data_manager.h"
#include "game/core/remote_manager.h"
#include "game/meta/wallet.h"
#include "game/sdk/analytics.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/custom_action_button.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/item_offer_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/panel_haptic.h"
#include "game/ui/room_development.h"
#include "game/ui/set_shown.h"

namespace airside::game {

using MirelSdk::Analytics;
using MirelSdk::MirelAttributionEnums;

namespace {

std::vector<Transform*> KeyIcons(const Ref<GameObject>& keys) {
  std::vector<Transform*> out;
  if (GameObject* k = keys.Get())
    for (int i = 0; i < k->transform()->childCount(); ++i) out.push_back(k->transform()->GetChild(i));
  return out;
}

}  // namespace

void MultipleChestPanel::Open() {
  UIPanel::Open();
  OpenMultipleChestRewardPanel();
}

void MultipleChestPanel::OpenMultipleChestRewardPanel() {
  MenuManager* menu = MenuManager::Instance();
  // Read before the reset below, because the log line still needs the number.
  int banked = Wallet::Current().Keys();
  if (InGamePanel* hud = menu ? menu->GetPanel<InGamePanel>() : nullptr) hud->ResetKeys();
  else Wallet::Current().ResetKeys();
  leaving_ = false;

  RoomDevelopmentLevel* room = RoomDevelopmentLevel::current();
  DataManager* data = DataManager::Instance();
  int owned = data ? int(data->GetOpenedRoomItems().size()) : 0;
  bestItem.reset();
  // With 9 places and 8 opened items a closed item is still asked for; at 9 of 9 bestItem stays
  // empty and the coin prize is shown.
  if (room && owned < room->ItemPlaceCount()) bestItem = room->GetOneFromClosedItemList();
  run.Begin(bestItem ? std::optional<int>(bestItem->index) : std::nullopt);
  if (bestItem) {
    SetShown(bestRewardImage, true);
    if (bestRewardImage) bestRewardImage->sprite = bestItem->image;
    SetShown(money, false);
  } else {
    SetShown(bestRewardImage, false);
    SetShown(money, true);
  }
  Log::Info("Multiple chests opened with " + std::to_string(banked) + " banked keys; best reward " +
            (bestItem ? "room item " + std::to_string(bestItem->index) : std::string("coins")));

  SetShown(watchAdButton, false);
  SetShown(refuseButton, false);
  SetShown(nextButton, false);
  SetShown(keys, true);
  keysChildCount = 0;
  ShowKeyIcons();

  if (GameObject* group = chestLayoutGroup.Get()) {
    // Chests() returns its own list, so destroying the members does not upset the loop. This comes
    // before the template check, so a missing template does not leave the last visit's chests on
    // screen.
    for (ChestButton* old : Chests()) GameObject::Destroy(old->gameObject());
    if (!chestButtonTemplate) {
      Log::Error("The chest panel has no chest template");
      return;
    }
    Ref<MultipleChestPanel> self(this);
    for (int i = 0; i < MultipleChestRun::kChests; ++i) {
      ChestButton* chest = chestButtonTemplate(group->transform());
      Ref<ChestButton> ref(chest);
      if (auto* action = chest->GetComponent<Mirel::UI::CustomActionButton>())
        action->action.AddListener([self, ref] {
          if (self && ref) self->ChestButtonPressed(ref.Get());
        });
    }
  }
}

void MultipleChestPanel::ShowKeyIcons() {
  for (Transform* key : KeyIcons(keys)) {
    key->gameObject()->SetActive(true);
    // Stops a spend animation still running on the icon, which would otherwise work against the
    // return to full scale.
    Tweens::Kill(key);
    Tweens::Scale(key, vec3(1), 0.1f).SetIgnoreTimeScale();
  }
}

// Skips chests already marked for destruction: they can still be children of the group while the
// new ones are being added.
std::vector<ChestButton*> MultipleChestPanel::Chests() const {
  std::vector<ChestButton*> out;
  if (GameObject* group = chestLayoutGroup.Get())
    for (int i = 0; i < group->transform()->childCount(); ++i)
      if (auto* chest = group->transform()->GetChild(i)->gameObject()->GetComponent<ChestButton>();
          chest && !chest->gameObject()->destroyPending())
        out.push_back(chest);
  return out;
}

void MultipleChestPanel::ChestButtonPressed(ChestButton* button) {
  if (!button || button->opened) return;
  if (run.ownedKey <= 0) {
    PanelHaptic(HapticTypes::LightImpact);
    return;
  }
  std::optional<ChestOpening> opening = run.Open();
  if (!opening) return;
  // Marked only once the run has granted an opening, so a chest that was turned down can be
  // pressed again.
  button->opened = true;
  PanelHaptic(HapticTypes::MediumImpact);

  std::vector<Transform*> icons = KeyIcons(keys);
  if (keysChildCount < int(icons.size())) {
    Ref<MultipleChestPanel> self(this);
    Tweens::Scale(icons[size_t(keysChildCount)], vec3(0.2f), 0.3f)
        .SetRelative()
        .SetEase(Ease::OutSine)
        .OnComplete([self] {
          MultipleChestPanel* panel = self.Get();
          if (!panel) return;
          // The index moves on when the animation ends, not at the press, so the icons are fetched
          // afresh and the range is checked again here.
          std::vector<Transform*> now = KeyIcons(panel->keys);
          if (panel->keysChildCount < int(now.size())) now[size_t(panel->keysChildCount)]->gameObject()->SetActive(false);
          ++panel->keysChildCount;
        });
  }
  // Six relative half turns of 0.1 s each make 1080 degrees in 0.6 s, three full turns, so the
  // chest ends facing as it started.
  Tweens::LocalRotate(button->transform(), {0, 180, 0}, 0.1f, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(6, LoopType::Incremental);

  SetShown(button->closedLook, false);
  if (opening->item) {
    Analytics::LogAttributionEvent(MirelAttributionEnums::item_unlocked);
    SetShown(button->itemImage, true);
    if (button->itemImage && bestItem) button->itemImage->sprite = bestItem->image;
    if (RoomDevelopmentLevel* room = RoomDevelopmentLevel::current()) {
      if (RoomDevelopmentItem* item = room->Item(*opening->item); item && button->displayName)
        button->displayName->text = item->displayName;
      room->OpenBoughtItems();
    }
    SetShown(button->displayName, true);
    Log::Info("Chest " + std::to_string(run.chestOpenCount) + " gave room item " + std::to_string(*opening->item));
  } else {
    SetShown(button->itemImage, false);
    SetShown(button->moneyHolder, true);
    if (button->moneyText) button->moneyText->text = std::to_string(opening->coins);
    Log::Info("Chest " + std::to_string(run.chestOpenCount) + " gave " + std::to_string(opening->coins) + " coins");
  }
  if (auto* b = button->GetComponent<ui::Button>()) b->interactable = false;

  if (run.ownedKey > 0) return;
  if (run.State() == MultipleChestRun::Next::Done) {
    SetShown(keys, false);
    SetShown(watchAdButton, false);
    SetShown(nextButton, true);
    return;
  }
  Ref<MultipleChestPanel> self(this);
  // This first timer has no id to be killed by, so on firing it checks that no keys came back and
  // that the panel is still open. Only then does the named refuse timer start, which puts the
  // refuse button 0.35 + 3 = 3.35 s after the last key.
  Tweens::DelayedCall(kWatchAdDelay, [self] {
    MultipleChestPanel* panel = self.Get();
    if (!panel || panel->run.ownedKey > 0 || !panel->IsOpen()) return;
    SetShown(panel->keys, false);
    SetShown(panel->watchAdButton, true);
    Tweens::DelayedCall(kRefuseDelay, [self] {
      if (self) SetShown(self->refuseButton, true);
    }, true).SetId(kRefuseTimerTween);
  }, true);
}

void MultipleChestPanel::WachAdButtonFunction() {
  RewardThrough(this, &MultipleChestPanel::LogEventsOnWatchAdButtonPressed, &MultipleChestPanel::RewardMoreKeys);
}

void MultipleChestPanel::LogEventsOnWatchAdButtonPressed() {
  Analytics::LogAnalyticsEvent("rw_monetization");
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_monetization);
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_keys);
}

void MultipleChestPanel::RewardMoreKeys() {
  // If the video finishes within the 3 s wait, a live timer would bring the refuse button back
  // after it is hidden here.
  Tweens::Kill(kRefuseTimerTween);
  SetShown(watchAdButton, false);
  SetShown(refuseButton, false);
  SetShown(keys, true);
  ShowKeyIcons();
  run.RewardMoreKeys();
  keysChildCount = 0;
}

void MultipleChestPanel::OnRefuseButtonPressed() {
  // A second press (a delayed button action) may land while leaving or after the panel has closed.
  if (leaving_ || !gameObject()->activeInHierarchy()) return;
  // Set before the coroutine starts, so a press during the 0.2 s wait finds it set and does not
  // begin a second leave.
  leaving_ = true;
  StartCoroutine(Leave());
}

Routine MultipleChestPanel::Leave() {
  co_await WaitForSecondsRealtime{kLeaveDelay};
  bestItem.reset();
  SetShown(money, false);
  for (ChestButton* chest : Chests()) GameObject::Destroy(chest->gameObject());
  MenuManager* menu = MenuManager::Instance();
  const RemoteManager* remote = RemoteManager::Instance();
  ItemOfferPanel* offer = menu ? menu->GetPanel<ItemOfferPanel>() : nullptr;
  InGamePanel* hud = menu ? menu->GetPanel<InGamePanel>() : nullptr;
  if (remote && remote->remote_xpromo_on_off == 1 && !(offer && offer->IsOpen()) && hud && hud->loaderPassed)
    ShowCrossPromo();
  // Without this, a refuse timer still running could show its button on the closed panel.
  Tweens::Kill(kRefuseTimerTween);
  leaving_ = false;
  if (menu) menu->ClosePanel<MultipleChestPanel>();
  else Close();
}

}  // namespace airside::game
