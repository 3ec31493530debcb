#pragma once
// Reads the remotely configured switches, intervals and sub-game order once per launch, and builds the
// rotation the game manager plays.
#include <optional>
#include <string>

#include "game/core/singleton.h"
#include "game/data/sub_games_list.h"

namespace airside::game {

class RemoteManager : public Singleton<RemoteManager> {
 public:
  bool use = true;
  int remote_landing_on_off = 0;
  std::string remote_subGameSequence;
  int remote_offer_interval = 0;
  int remote_watchandget_interval = 0;
  int remote_xpromo_on_off = 0;
  int remote_jackpot_on_off = 0;
  int remote_skip_lvl_on_off = 0;
  int remote_commuters_key_on_off = 0;
  int remote_radial_on_off = 0;
  float remote_pin_move_duration = 0.0f;
  Mirel::Data::SubGamesList defaultSubGame;

  // Reads every key (when use is set), builds the rotation, reports ready.
  virtual void Init();
  // Stores the rotation in GameManager::subgames.
  void GetSubGameSequence();

  // The rotation for a remote text: the default one when the text is empty, or when any piece is not an
  // index of the default rotation (logged).
  static Mirel::Data::SubGamesList BuildSequence(const std::string& sequence,
                                                 const Mirel::Data::SubGamesList& defaults);
  // The setting "game.sequence": a rotation for this launch that wins over the remote one, given as sub-game
  // names or indices of the default rotation ("SomeGame,1"). Any bad piece logs and plays the
  // default rotation, as a bad remote sequence does.
  static constexpr const char* kSequenceSetting = "game.sequence";
  static Mirel::Data::SubGamesList BuildLaunchSequence(const std::string& sequence,
                                                       const Mirel::Data::SubGamesList& defaults);
};

}  // namespace airside::game
