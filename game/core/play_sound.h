#pragma once
// A sound hook that content can place on objects; it plays nothing by design.
#include <string>

#include "engine/core/component.h"

namespace Mirel::Runtime {

class PlaySound : public airside::Component {
 public:
  void Play(const std::string& soundName) {}
  void Stop(const std::string& soundName) {}
};

}  // namespace Mirel::Runtime
