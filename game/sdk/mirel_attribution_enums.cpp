/*
 * Maps each attribution event to text by stringizing its enumerator, so renaming one also changes
 * the name sent.
 */
#include "game/sdk/mirel_attribution_enums.h"

namespace MirelSdk {

std::string_view ToString(MirelAttributionEnums e) {
  switch (e) {
// For lvl_completed this yields a case returning "lvl_completed", a literal, so the returned view
// never dangles.
#define AIRSIDE_ATTR(n) case MirelAttributionEnums::n: return #n;
    AIRSIDE_ATTR(inter_impression) AIRSIDE_ATTR(rw_impression) AIRSIDE_ATTR(lvl_completed)
    AIRSIDE_ATTR(item_unlocked) AIRSIDE_ATTR(item_unlocked_from_store) AIRSIDE_ATTR(lvl_50_completed)
    AIRSIDE_ATTR(rw_double_money) AIRSIDE_ATTR(rw_keys) AIRSIDE_ATTR(rw_offer) AIRSIDE_ATTR(rw_second_chance)
    AIRSIDE_ATTR(rw_watch_and_get) AIRSIDE_ATTR(store_button_pressed) AIRSIDE_ATTR(rw_skip_level)
    AIRSIDE_ATTR(rw_small_chest_room) AIRSIDE_ATTR(rw_jackpot) AIRSIDE_ATTR(jackpot_button_pressed)
    AIRSIDE_ATTR(rw_monetization) AIRSIDE_ATTR(died_at_takeoff) AIRSIDE_ATTR(died_at_dodge)
    AIRSIDE_ATTR(died_at_commuters) AIRSIDE_ATTR(died_at_air_control) AIRSIDE_ATTR(died_at_ticket)
#undef AIRSIDE_ATTR
  }
  // Reached only by a value with no case above, such as an out-of-range cast.
  return "";
}

}  // namespace MirelSdk
