// A mini-game's palette records, as read from the content folder.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/data/colors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto colors = Mirel::Data::Colors::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  fuzz::Require(colors.has_value() || !error.empty(), "a palette refused without a reason");
  return 0;
}
