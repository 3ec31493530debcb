// A mini-game's list of level records, as read from the content folder.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/data/level_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto list = Mirel::Data::LevelList::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  fuzz::Require(list.has_value() || !error.empty(), "a level list refused without a reason");
  return 0;
}
