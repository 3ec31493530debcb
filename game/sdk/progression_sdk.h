#pragma once
// The second analytics SDK: level progression only.
#include <string>

namespace MirelSdk {

enum class ProgressionStatus { Start, Complete, Fail };
const char* ToString(ProgressionStatus status);

class IProgressionSdk {
 public:
  virtual ~IProgressionSdk() = default;
  virtual void Initialize() = 0;
  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
};

}  // namespace MirelSdk
