// The rotation record ("_data/sub_games_list"): a list it accepts names a template for every level.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/data/sub_games_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto list = Mirel::Data::SubGamesList::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  // A refusal is a normal outcome as long as error says why; an accepted list passes whatever
  // error holds.
  fuzz::Require(list.has_value() || !error.empty(), "a rotation refused without a reason");
  if (!list) return 0;
  fuzz::Require(!list->all.empty(), "an empty rotation accepted");
  // With 3 entries the levels asked for are 1, 2, 3, 4 and 1000, so levels past the end of the
  // list must give a template too.
  for (int level : {1, 2, int(list->all.size()), int(list->all.size()) + 1, 1000})
    fuzz::Require(!list->LoopLevelByIndex(level).empty(), "a level of the rotation without a template");
  return 0;
}
