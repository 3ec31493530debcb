#pragma once
// Drawing an entry of a content list that is not taken yet (a passenger look, a seat, a dish). The draw is
// uniform over the free entries, so it never spins; when the content has too few entries it logs what is
// missing and draws from the whole list.
#include <functional>
#include <string>

#include "engine/core/random.h"

namespace airside::game {

// An index in [0, count) for which `taken` is false, uniformly; -1 when count is 0. `what` names the list in
// the log line written when every entry is taken.
int DrawUnused(RandomSource& random, int count, const std::function<bool(int)>& taken, const std::string& what);

}  // namespace airside::game
