// The shipped remote-configuration defaults ("Mirel/RemoteData") and the SDK configuration record
// ("Mirel/ConfigData"): both come from the content folder and are read once at start.
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/sdk/config_data.h"
#include "game/sdk/remote_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto defaults = MirelSdk::RemoteData::Parse(text, "fuzz"))
    for (const MirelSdk::RemoteElement& e : defaults->remoteElements)
      fuzz::Require(defaults->Find(e.key) != nullptr, "a default that its own record cannot find");
  if (auto config = MirelSdk::ConfigData::Parse(text, "fuzz"))
    for (const MirelSdk::MirelAttributionEvent& e : config->attributionEvents) (void)config->TokenFor(e.Key);
  return 0;
}
