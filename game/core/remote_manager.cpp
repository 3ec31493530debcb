/*
 * Copies the remotely configured values into the manager's fields and hands the sub-game rotation
 * to the game manager. Init works in a fixed order: the values first, then the rotation built from
 * them, then the ready status, so whoever waits on that status finds both steps done. With `use`
 * off the fields keep what they held, and the rotation is still built.
 */
#include "game/core/remote_manager.h"

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/core/game_manager.h"
#include "game/sdk/analytics.h"

namespace airside::game {

using MirelSdk::Analytics;

void RemoteManager::Init() {
  if (use) {
    remote_landing_on_off = int(Analytics::GetRemoteIntValue("landing_on_off", 0));
    // The fallback "error" is no index, so BuildSequence answers it with the default rotation and
    // logs a warning.
    remote_subGameSequence = Analytics::GetRemoteStringValue("subgame_sequence", "error");
    remote_offer_interval = int(Analytics::GetRemoteIntValue("offer_interval", 0));
    remote_watchandget_interval = int(Analytics::GetRemoteIntValue("watchandget_interval", 0));
    remote_xpromo_on_off = int(Analytics::GetRemoteIntValue("xpromo_on_off", 0));
    remote_jackpot_on_off = int(Analytics::GetRemoteIntValue("jackpot_on_off", 0));
    remote_skip_lvl_on_off = int(Analytics::GetRemoteIntValue("skip_lvl_on_off", 0));
    remote_commuters_key_on_off = int(Analytics::GetRemoteIntValue("commuters_key_on_off", 0));
    remote_radial_on_off = int(Analytics::GetRemoteIntValue("radial_on_off", 0));
    remote_pin_move_duration = float(Analytics::GetRemoteFloatValue("pin_move_duration", 0.0));
  }
  GetSubGameSequence();
  SetStatus(Status::ready);
}

void RemoteManager::GetSubGameSequence() {
  const std::string launch = Settings::Get(kSequenceSetting);
  Mirel::Data::SubGamesList rotation = launch.empty() ? BuildSequence(remote_subGameSequence, defaultSubGame)
                                                      : BuildLaunchSequence(launch, defaultSubGame);
  if (!launch.empty()) Log("Rotation for this launch (game.sequence): " + launch);
  if (GameManager* gm = GameManager::Instance()) gm->subgames = std::move(rotation);
  else Log("No game manager to take the sub-game rotation");
}

}  // namespace airside::game
