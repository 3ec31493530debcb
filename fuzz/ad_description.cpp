// The in-house ad server's answer, and the links built from it.
#include <cctype>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/sdk/mirel_ads_loader.h"

using MirelAds::Core;

// Only an answer read as an ad is checked further. Each of its four links is formatted with sample
// values, then the game's name is checked in its log form.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  MirelAds::AdData ad;
  if (Core::ReadAnswer(body, ad) != Core::Answer::ad) return 0;
  for (const std::string* link : {&ad.clickTrackerURL, &ad.impressionTrackerURL, &ad.icon, &ad.endCardLink}) {
    std::string formatted = Core::FormatLink(*link, {ad.campaignName, ad.gameName, "placement"});
    std::string scheme = formatted.substr(0, 8);  // schemes are case-insensitive: "HTTPS://" is one
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    fuzz::Require(formatted.empty() || scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0,
                  "a link that is neither http nor https");
  }
  std::string line = Core::LogSafe(ad.gameName);
  // Without the cast, bytes from 0x80 up could be negative where char is signed and would fail the
  // comparison.
  for (char c : line) fuzz::Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a control character in a log line");
  return 0;
}
