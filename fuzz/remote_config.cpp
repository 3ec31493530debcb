// The remote configuration answer, as it comes from the server.
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/sdk/local_analytics_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  (void)MirelSdk::LocalAnalyticsService::ParseValues(text);
  return 0;
}
