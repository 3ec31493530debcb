// The in-house ad's icon, a PNG or JPEG from the ad server: an accepted image is within the side limit
// and holds exactly its pixels.
#include <vector>

#include "engine/render/image.h"
#include "fuzz/fuzz_support.h"
#include "game/sdk/mirel_ads_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  std::string why;
  auto image = airside::DecodeImage(bytes, MirelAds::Core::kMaxIconSide, &why);
  if (!image) {
    fuzz::Require(!why.empty(), "an image refused without a reason");
    return 0;
  }
  fuzz::Require(image->width > 0 && image->height > 0 && image->width <= MirelAds::Core::kMaxIconSide &&
                    image->height <= MirelAds::Core::kMaxIconSide,
                "an icon outside the side limit");
  fuzz::Require(image->rgba.size() == size_t(image->width) * size_t(image->height) * 4, "an icon with a wrong pixel count");
  return 0;
}
