#pragma once
// Records of the event tracker's wire. Member order and names are the collection service's format.
#include <chrono>
#include <cstdint>
#include <string>

namespace MirelSdk::DataTransferObjects {

struct AWSEventDto {
  std::string AppVersion;
  std::string BundleId;
  std::string EventTime;
  std::string GameEventName;
  std::string GameEventValue;
  std::string TrackerUserIDFA;
  std::string TrackerUserIDFV;
  std::string TrackerUserPlatform;
  std::string Location;
  std::string ToJson() const;  // compact, members in the order above
};

struct AWSRevenueEventDto {
  std::string AppVersion;
  std::string BundleId;
  std::string EventTime;
  std::string NetworkName;
  std::string Placement;
  std::string Revenue;
  std::string TrackerUserIDFA;
  std::string TrackerUserIDFV;
  std::string TrackerUserPlatform;
  std::string Location;
  std::string ToJson() const;
};

struct TrackerUserDto {
  std::int32_t TrackerUserId = 0;
  std::string IDFA;
  std::string IDFV;
  std::string UserEmail;
  std::string Platform;
};

struct GameEventBundleDto {
  std::string ToJson() const { return "{}"; }
};

// "yyyy-MM-dd hh:mm:ss" in UTC with the hour on the 12-hour clock (01..12) and no AM/PM marker: the
// collection service has always received it this way.
std::string FormatEventTime(std::chrono::system_clock::time_point t);

}  // namespace MirelSdk::DataTransferObjects
