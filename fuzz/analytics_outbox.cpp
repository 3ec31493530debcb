// The analytics outbox ("analytics_outbox.jsonl" in the data folder) as an upload reads it back: whatever
// the file holds, the batch is one JSON body with at most a batch of events, and it covers only complete
// lines, so the events written after it stay in the outbox.
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/sdk/local_analytics_service.h"

using MirelSdk::LocalAnalyticsService;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  size_t consumed = 0;
  std::string body = LocalAnalyticsService::UploadBody(in, LocalAnalyticsService::kBatchSize, consumed);
  fuzz::Require(consumed <= size, "a batch that covers more than the outbox");
  fuzz::Require(consumed == 0 || text[consumed - 1] == '\n', "a batch that ends inside a line");
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  fuzz::Require(!j.is_discarded() && j.is_object() && j["events"].is_array(), "an upload body that is not JSON");
  fuzz::Require(j["events"].size() <= size_t(LocalAnalyticsService::kBatchSize), "a batch over its size");
  return 0;
}
