/*
 * Drives the in-level HUD by showing and hiding its widgets according to the wallet, the remote
 * switches and the state of the current SubGame. Open and Set prepare the look before play, and
 * Update moves to the playing look once the state is play, however play began. The key slots
 * follow the wallet through a subscription made in Awake and dropped in OnDestroy, while
 * DisplayCurrentKeys lights a slot without touching the wallet. The loaderPassed flag holds back
 * the cross promotion on the first opening and is also read by other panels before they show it.
 */
#include "game/ui/reward_through.h"
#include "game/ui/in_game_panel.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/engine.h"
#include "game/core/game_manager.h"
#include "game/core/level.h"
#include "game/core/mirel_sound_manager.h"
#include "game/core/remote_manager.h"
#include "game/core/sub_game.h"
#include "game/meta/wallet.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/analytics.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/end_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/panel_lookup.h"
#include "game/ui/room_development.h"
#include "game/ui/settings_panel.h"
#include "game/ui/set_shown.h"
#include "game/ui/ui_motion.h"

namespace airside::game {

using MirelSdk::Advertisements;
using MirelSdk::Analytics;
using MirelSdk::MirelAttributionEnums;

namespace {

// Takes a pointer to member so that one null check serves every switch. Without a RemoteManager
// the result is 0, which the == 1 tests below read as off.
int RemoteSwitch(int RemoteManager::*field) {
  RemoteManager* remote = RemoteManager::Instance();
  return remote ? remote->*field : 0;
}

}  // namespace

bool InGamePanel::HasPanel(std::string_view typeName) { return GetPanelByTypeName(typeName) != nullptr; }

void InGamePanel::Open() {
  UIPanel::Open();
  OpenKeys();
  // The store opens onto the room: without both there is nothing to open.
  SetShown(storeButton, HasPanel(kStorePanel) && RoomDevelopmentLevel::current() != nullptr);
  SetShown(settingsButton, true);
  // Skipping is offered only during play, so the button stays hidden until Update sees the play
  // state.
  SetShown(skipLvlButton, false);
  SetShown(jackpotButton, RemoteSwitch(&RemoteManager::remote_jackpot_on_off) == 1 && HasPanel(kJackpotPanel));
  if (!loaderPassed) StartCoroutine(DeleyedCrossPromoOpen());
  else if (RemoteSwitch(&RemoteManager::remote_xpromo_on_off) == 1) ShowCrossPromo();
}

Routine InGamePanel::DeleyedCrossPromoOpen() {
  co_await WaitForSeconds{kCrossPromoDelay};
  loaderPassed = true;
  // The switch is read after the wait, so a value that changed during those two seconds counts.
  if (RemoteSwitch(&RemoteManager::remote_xpromo_on_off) == 1) ShowCrossPromo();
}

void InGamePanel::Update() {
  if (!IsOpen()) return;
  SubGame* sub = SubGame::current();
  // Outside the play state nothing is touched, which leaves the look set by Open, Set or a button
  // handler in place.
  if (!sub || sub->state != SubGame::State::play) return;
  // Play can start without the start button (a game's own first control): the HUD follows as if pressed.
  if (playButton && playButton->gameObject()->activeSelf()) {
    SetShown(playButton, false);
    SetShown(test_buttons_holder, true);
  }
  SetShown(storeButton, false);
  SetShown(settingsButton, false);
  SetShown(jackpotButton, false);
  // Skipping is paid with a video: without one to show the button would do nothing.
  SetShown(skipLvlButton,
           RemoteSwitch(&RemoteManager::remote_skip_lvl_on_off) == 1 && Advertisements::CanShowRewarded());
  if (CrossPromoPlaying()) HideCrossPromo();
}

// The level number is ignored; the start button's height comes from the current SubGame, or from a
// default without one.
void InGamePanel::Set(int) {
  if (playButton) {
    SubGame* sub = SubGame::current();
    float height = sub ? sub->startButtonHeight : SubGame::kDefaultStartButtonHeight;
    if (auto* rt = playButton->GetComponent<ui::RectTransform>()) {
      // Equal anchors make a single point, given as fractions of the parent: height 0.25 is a
      // quarter of the way up. With a centred pivot and zero offset the button's centre lies
      // exactly there.
      rt->SetAnchors({0.5f, height}, {0.5f, height});
      rt->pivot = {0.5f, 0.5f};
      rt->anchoredPosition = {0, 0};
    }
  }
  SetShown(playButton, true);
  SetShown(test_buttons_holder, false);
}

void InGamePanel::OnStartButtonPressed() {
  SetShown(playButton, false);
  SetShown(test_buttons_holder, true);
  if (GameManager* gm = GameManager::Instance()) gm->StartGame();
}

void InGamePanel::Awake() {
  Ref<InGamePanel> self(this);
  walletListener_ = Wallet::Current().Subscribe([self](const WalletChange& change) {
    // A change of coins alone has a key delta of 0 and leaves the slots as they are.
    if (self && change.KeyDelta() != 0) self->ShowBankedKeys(change.keys);
  });
}

void InGamePanel::OnDestroy() {
  // FindSystem is used because the wallet may already be gone when the HUD is destroyed; then
  // there is nothing to unsubscribe from.
  if (Wallet* wallet = Engine::Current().FindSystem<Wallet>()) wallet->Unsubscribe(walletListener_);
}

void InGamePanel::OpenKeys() {
  // Only banked keys: one picked up in a level that was then lost was never stored and must not stay lit.
  ShowBankedKeys(Wallet::Current().Keys());
}

void InGamePanel::ShowBankedKeys(int banked) {
  // With three slots and two banked keys, slots 0 and 1 light and slot 2 goes dark. A count above
  // the number of slots lights them all.
  for (int i = 0; i < int(keys.size()); ++i) SetShown(keys[size_t(i)], i < banked);
}

void InGamePanel::DisplayCurrentKeys(int index) {
  Mirel::Runtime::MirelSoundManager::Effect("key");
  if (GameObject* effect = keyGetAnimationObject.Get()) {
    // Switching the object off first lets an effect that is still active start again.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  // The check comes after the sound and the effect, so a pickup without a slot is still heard and
  // seen.
  if (index < 0 || index >= int(keys.size()) || !keys[size_t(index)]) {
    Log::Warning("Key slot " + std::to_string(index) + " does not exist on the HUD");
    return;
  }
  GameObject* key = keys[size_t(index)].Get();
  key->SetActive(true);
  if (auto* image = key->GetComponent<ui::Image>()) motion::FadeInImage(image, 0.1f, kKeyShowDelay);
  Transform* t = key->transform();
  // The key shrinks from scale 2 to the scale it has now, after the same delay as the fade.
  motion::ScaleFrom(t, vec3(2), t->localScale(), 0.75f, kKeyShowDelay, Ease::OutQuad);
}

void InGamePanel::ResetKeys() {
  Wallet::Current().ResetKeys();
  // Needed besides the wallet reset: a slot lit by DisplayCurrentKeys may have no banked key
  // behind it, so the key count need not change.
  ShowBankedKeys(0);
}

void InGamePanel::OnSettingsButtonPressed() {
  if (MenuManager* menu = MenuManager::Instance()) menu->OpenPanel<SettingsPanel>();
}

void InGamePanel::OnStoreButtonPressed() {
  SetShown(storeButton, false);
  if (Mirel::Runtime::Level* level = Mirel::Runtime::Level::current()) level->gameObject()->SetActive(false);
  if (SubGame* sub = SubGame::current()) {
    if (sub->transform()->childCount() > 0) sub->transform()->GetChild(0)->gameObject()->SetActive(false);
    // Leaving the play state also stops Update from refreshing the HUD behind the store.
    sub->state = SubGame::State::pause;
  }
  SetShown(new_item_indicator, false);
  if (MenuManager* menu = MenuManager::Instance())
    if (EndGamePanel* end = menu->GetPanel<EndGamePanel>()) SetShown(end->new_item_indicator, false);
  OpenPanelByTypeName(kStorePanel);
  Analytics::LogAttributionEvent(MirelAttributionEnums::store_button_pressed);
}

void InGamePanel::OnJackpotButtonPressed() {
  OpenPanelByTypeName(kJackpotPanel);
  Analytics::LogAttributionEvent(MirelAttributionEnums::jackpot_button_pressed);
  Analytics::LogAnalyticsEvent("jackpot_button_pressed");
}

void InGamePanel::OnSkipButtonPressed() {
  RewardThrough(this, &InGamePanel::LogEventsOnSkipButtonPressed, &InGamePanel::SkipLevelReward);
}

void InGamePanel::LogEventsOnSkipButtonPressed() {
  Analytics::LogAnalyticsEvent("rw_monetization");
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_monetization);
  Analytics::LogAnalyticsEvent("skip_lvl");
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_skip_level);
}

void InGamePanel::SkipLevelReward() {
  // The SubGame is looked up when the reward arrives; if none is left, the reward has no effect.
  if (SubGame* sub = SubGame::current()) sub->Win();
}

}  // namespace airside::game
