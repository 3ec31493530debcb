// The event tracker's records: texts from outside the game (the geolocation answer's country, the device's
// identifiers, ad networks' names and revenues) written into the collector's JSON. One input line per field;
// the record must stay one JSON object with its members in the collector's order, each text kept as it
// was (text that is not UTF-8 is written with replacement characters, never as broken JSON).
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/sdk/tracker_records.h"

namespace dto = MirelSdk::DataTransferObjects;
using nlohmann::ordered_json;

namespace {

bool IsUtf8(const std::string& text) {
  try {
    (void)ordered_json(text).dump();
    return true;
  } catch (const ordered_json::exception&) {
    return false;
  }
}

void RequireRecord(const std::string& written, const std::vector<std::pair<const char*, const std::string*>>& fields) {
  ordered_json j = ordered_json::parse(written, nullptr, false);
  fuzz::Require(!j.is_discarded() && j.is_object(), "a tracker record that is not a JSON object");
  fuzz::Require(j.size() == fields.size(), "a tracker record with members added or lost");
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    fuzz::Require(it.key() == fields[i].first, "a tracker record with its members out of order");
    fuzz::Require(it->is_string(), "a tracker member that is not a text");
    if (IsUtf8(*fields[i].second)) fuzz::Require(it->get<std::string>() == *fields[i].second, "a tracker text changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  for (size_t start = 0; lines.size() < 10;) {
    size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  lines.resize(10);

  dto::AWSEventDto e{lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7], lines[8]};
  RequireRecord(e.ToJson(), {{"AppVersion", &e.AppVersion}, {"BundleId", &e.BundleId}, {"EventTime", &e.EventTime},
                             {"GameEventName", &e.GameEventName}, {"GameEventValue", &e.GameEventValue},
                             {"TrackerUserIDFA", &e.TrackerUserIDFA}, {"TrackerUserIDFV", &e.TrackerUserIDFV},
                             {"TrackerUserPlatform", &e.TrackerUserPlatform}, {"Location", &e.Location}});
  dto::AWSRevenueEventDto r{lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7], lines[8], lines[9]};
  RequireRecord(r.ToJson(), {{"AppVersion", &r.AppVersion}, {"BundleId", &r.BundleId}, {"EventTime", &r.EventTime},
                             {"NetworkName", &r.NetworkName}, {"Placement", &r.Placement}, {"Revenue", &r.Revenue},
                             {"TrackerUserIDFA", &r.TrackerUserIDFA}, {"TrackerUserIDFV", &r.TrackerUserIDFV},
                             {"TrackerUserPlatform", &r.TrackerUserPlatform}, {"Location", &r.Location}});
  return 0;
}
