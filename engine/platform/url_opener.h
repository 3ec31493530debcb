#pragma once
// Opens web addresses in the user's browser (privacy policy, store pages, URL buttons). Only http and
// https addresses are opened, by starting xdg-open directly with the address as its one argument. Headless
// runs and the setting "open_url.dry_run" = 1 only log the address; every accepted address is recorded.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"

namespace airside {

class UrlOpener : public EngineSystem {
 public:
  static UrlOpener& Current();
  // True when the address was accepted (and, outside dry runs, handed to xdg-open).
  static bool OpenURL(const std::string& url);
  // An absolute http or https address with a host and no spaces or control characters.
  static bool IsWebAddress(std::string_view url);

  std::vector<std::string> opened;  // accepted addresses, oldest first
  int refusedCount = 0;
};

}  // namespace airside
