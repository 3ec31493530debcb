#pragma once
// Names of the attributed events; only their names are ever sent.
#include <string_view>

namespace MirelSdk {

enum class MirelAttributionEnums {
  inter_impression,
  rw_impression,
  lvl_completed,
  item_unlocked,
  item_unlocked_from_store,
  lvl_50_completed,
  rw_double_money,
  rw_keys,
  rw_offer,
  rw_second_chance,
  rw_watch_and_get,
  store_button_pressed,
  rw_skip_level,
  rw_small_chest_room,
  rw_jackpot,
  jackpot_button_pressed,
  rw_monetization,
  died_at_takeoff,
  died_at_dodge,
  died_at_commuters,
  died_at_air_control,
  died_at_ticket,
};

std::string_view ToString(MirelAttributionEnums event);

}  // namespace MirelSdk
