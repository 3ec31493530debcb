#pragma once
// One outside network's switch and key inside the monetisation settings.
#include <string>

namespace Mirel::Data {

struct MediationNetwork {
  bool use = false;
  std::string key;
};

}  // namespace Mirel::Data
