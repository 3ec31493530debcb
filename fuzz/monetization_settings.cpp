// The monetisation settings record ("_data/monetization_settings"), required at start-up.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/data/monetization_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto settings =
      Mirel::Data::MonetizationSettings::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  // Both outcomes are fine for arbitrary bytes; what stops the run is a refusal that leaves
  // `error` empty. The values of an accepted record are not examined.
  fuzz::Require(settings.has_value() || !error.empty(), "monetisation settings refused without a reason");
  return 0;
}
