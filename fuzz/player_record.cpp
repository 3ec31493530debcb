// The player record as read at start: whatever the file holds, the reader either refuses it or gives a
// record that is written and read back unchanged, in both its strict and its member-by-member form.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/core/player_data.h"

using airside::game::PlayerData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto strict = PlayerData::FromJson(text, error)) {
    std::string again;
    auto back = PlayerData::FromJson(strict->ToJson(), again);
    fuzz::Require(back.has_value(), "a record read strictly is refused once written");
    fuzz::Require(*back == *strict, "a record read strictly changes once written");
  }
  PlayerData defaults;
  defaults.level = 1;
  std::vector<std::string> damaged;
  if (auto lenient = PlayerData::FromJson(text, error, &damaged, defaults)) {
    fuzz::Require(lenient->level >= PlayerData::kFirstLevel, "a record with a level below the first");
    std::string again;
    auto back = PlayerData::FromJson(lenient->ToJson(), again);
    fuzz::Require(back.has_value(), "a record kept member by member is refused once written");
    fuzz::Require(*back == *lenient, "a record kept member by member changes once written");
  }
  return 0;
}
