// The preferences file: any text is refused or read into values that are written and read back the same.
#include <map>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "fuzz/fuzz_support.h"

using airside::PreferencesStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, PreferencesStore::Value> values;
  std::vector<std::string> damaged;
  if (!PreferencesStore::Parse(text, values, damaged).empty()) return 0;
  std::map<std::string, PreferencesStore::Value> back;
  std::vector<std::string> damagedBack;
  fuzz::Require(PreferencesStore::Parse(PreferencesStore::Serialize(values), back, damagedBack).empty(),
                "written preferences are refused");
  fuzz::Require(damagedBack.empty(), "written preferences hold a value the reader drops");
  fuzz::Require(back == values, "preferences change once written");
  return 0;
}
