#pragma once
// The attribution SDK: started once with a configuration, then tracks events made from event tokens.
#include <string>

namespace MirelSdk {

struct AttributionConfig {
  std::string appToken;
  std::string environment = "production";
  std::string logLevel = "verbose";
  bool sendInBackground = false;
  bool eventBuffering = false;
  bool launchDeferredDeeplink = true;
};

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void Start(const AttributionConfig& config) = 0;
  virtual bool started() const = 0;
  // An event made from a token (possibly empty: the SDK decides what to do with it).
  virtual void TrackEvent(const std::string& eventToken) = 0;
};

}  // namespace MirelSdk
