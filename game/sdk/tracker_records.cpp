#include "game/sdk/tracker_records.h"

#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace MirelSdk::DataTransferObjects {

std::string AWSEventDto::ToJson() const {
  nlohmann::ordered_json j;
  j["AppVersion"] = AppVersion;
  j["BundleId"] = BundleId;
  j["EventTime"] = EventTime;
  j["GameEventName"] = GameEventName;
  j["GameEventValue"] = GameEventValue;
  j["TrackerUserIDFA"] = TrackerUserIDFA;
  j["TrackerUserIDFV"] = TrackerUserIDFV;
  j["TrackerUserPlatform"] = TrackerUserPlatform;
  j["Location"] = Location;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AWSRevenueEventDto::ToJson() const {
  nlohmann::ordered_json j;
  j["AppVersion"] = AppVersion;
  j["BundleId"] = BundleId;
  j["EventTime"] = EventTime;
  j["NetworkName"] = NetworkName;
  j["Placement"] = Placement;
  j["Revenue"] = Revenue;
  j["TrackerUserIDFA"] = TrackerUserIDFA;
  j["TrackerUserIDFV"] = TrackerUserIDFV;
  j["TrackerUserPlatform"] = TrackerUserPlatform;
  j["Location"] = Location;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string FormatEventTime(std::chrono::system_clock::time_point t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buf;
}

}  // namespace MirelSdk::DataTransferObjects
