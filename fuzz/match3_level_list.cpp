// The board numbers of the match-three game ("_data/match3_level_list"), looped by its level counter.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/data/match3_level_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto list = Mirel::Data::Match3LevelList::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  fuzz::Require(list.has_value() || !error.empty(), "a board list refused without a reason");
  if (!list) return 0;
  for (int level : {1, 2, int(list->list.size()), int(list->list.size()) + 1, 1000}) (void)list->LoopIntByIndex(level);
  return 0;
}
