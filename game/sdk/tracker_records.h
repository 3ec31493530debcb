#pragma once
// Records of the event tracker's wire. Member order and names are the collection service's format.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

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

// The event record's members as views of text held elsewhere: the per-event path writes it without copies.
struct AWSEventView {
  std::string_view AppVersion, BundleId, EventTime, GameEventName, GameEventValue, TrackerUserIDFA,
      TrackerUserIDFV, TrackerUserPlatform, Location;
  void AppendJson(std::string& out) const;  // compact, members in the order above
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

// "yyyy-MM-dd HH:mm:ss" in UTC on the 24-hour clock (00..23): same width and shape as before, but without
// AM/PM a 12-hour clock made 08:17 and 20:17 the same time, so the collector could not order a day's events.
std::string FormatEventTime(std::chrono::system_clock::time_point t);
// The same into a caller's buffer (no allocation); returns the text.
struct EventTimeText {
  char text[24];
};
std::string_view FormatEventTime(std::chrono::system_clock::time_point t, EventTimeText& out);

// A record of string members as one compact JSON object, members in the given order, appended to `out`
// (one allocation at most: the room is reserved first). Text that is not valid UTF-8 gets the replacement
// character, as the collection service has always received it.
using RecordMembers = std::initializer_list<std::pair<std::string_view, std::string_view>>;
void AppendRecordJson(std::string& out, RecordMembers members);

}  // namespace MirelSdk::DataTransferObjects
