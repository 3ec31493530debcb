/*
 * Keeps one key-banking callback per engine: Install replaces the previous one, and BankLevelKey
 * treats a missing link and an empty callback alike, logging an error instead of calling.
 */
#include "game/core/economy_link.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace airside::game {

void EconomyLink::Install(std::function<void()> bankLevelKey) {
  Engine::Current().System<EconomyLink>().bankLevelKey_ = std::move(bankLevelKey);
}

void EconomyLink::BankLevelKey() {
  EconomyLink* link = Engine::Current().FindSystem<EconomyLink>();
  if (!link || !link->bankLevelKey_) {
    Log::Error("A won key has no wallet to go to: create the Wallet before the first level");
    return;
  }
  link->bankLevelKey_();
}

}  // namespace airside::game
