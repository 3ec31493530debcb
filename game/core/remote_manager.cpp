#include "game/core/remote_manager.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/sdk/analytics.h"

namespace airside::game {

using MirelSdk::Analytics;

void RemoteManager::Init() {
  if (use) {
    remote_landing_on_off = int(Analytics::GetRemoteIntValue("landing_on_off", 0));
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

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

Mirel::Data::SubGamesList RemoteManager::BuildSequence(const std::string& sequence,
                                                       const Mirel::Data::SubGamesList& defaults) {
  if (sequence.empty()) return defaults;
  Mirel::Data::SubGamesList out;
  std::string_view rest(sequence);
  for (;;) {
    size_t comma = rest.find(',');
    std::string_view piece = Trim(rest.substr(0, comma));
    int index = -1;
    auto r = std::from_chars(piece.data(), piece.data() + piece.size(), index);
    bool whole = !piece.empty() && r.ec == std::errc() && r.ptr == piece.data() + piece.size();
    if (!whole || index < 0 || size_t(index) >= defaults.all.size()) {
      // A sequence that names no sub-game (or the "error" read when the key has no value) must not leave
      // the game without a rotation: play the default one instead.
      const bool notSet = sequence == "error";  // the getters' answer when the key has no value anywhere
      Log::Write(notSet ? LogLevel::Warning : LogLevel::Error, "Remote sub-game sequence \"" + sequence + "\": \"" + std::string(piece) +
                 "\" is not an index of the default rotation (0.." + std::to_string(int(defaults.all.size()) - 1) +
                 "); playing the default rotation");
      return defaults;
    }
    out.all.push_back(defaults.all[size_t(index)]);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

void RemoteManager::GetSubGameSequence() {
  Mirel::Data::SubGamesList rotation = BuildSequence(remote_subGameSequence, defaultSubGame);
  if (GameManager* gm = GameManager::Instance()) gm->subgames = std::move(rotation);
  else Log("No game manager to take the sub-game rotation");
}

}  // namespace airside::game
