#pragma once
// The platform's in-app review service: request a flow, then launch it. The game never learns whether a
// review was written.
#include <functional>
#include <optional>
#include <string>

namespace MirelSdk {

struct ReviewInfo {
  std::string id;
};

class IReviewService {
 public:
  virtual ~IReviewService() = default;
  // done(info) or done(nullopt, error code); called on the main thread.
  virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, int errorCode)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;
};

}  // namespace MirelSdk
