/*
 * Writes tracker records as compact JSON and formats event times in UTC. The record types only
 * list their names and values in wire order; AppendRecordJson does the writing for them. It checks
 * all values first, then takes either a fast path that escapes by hand or, for broken UTF-8, the
 * JSON library's path.
 */
#include "game/sdk/tracker_records.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/render/utf8.h"

namespace MirelSdk::DataTransferObjects {

namespace {

void AppendString(std::string& out, std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    // Unsigned, so the bytes of a multi-byte UTF-8 character are 0x80 or above and pass through
    // unchanged instead of comparing as negative control characters.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

}  // namespace

void AppendRecordJson(std::string& out, RecordMembers members) {
  bool valid = true;
  // Two for the braces; each member then adds four quotes, a colon and a comma. {"a":"b"} takes 9
  // characters and counts as 10, as the last member has no comma.
  size_t room = 2;
  for (const auto& [name, value] : members) {
    valid = valid && airside::ui::IsValidUtf8(value);
    room += name.size() + value.size() + 6;
  }
  if (!valid) {
    // Rare (outside text with broken bytes): the library's replacement rules, whatever they cost.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [name, value] : members) j[std::string(name)] = std::string(value);
    // The replace handler matters here: the default one throws on invalid UTF-8.
    out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return;
  }
  out.reserve(out.size() + room + room / 8);  // a little over for escapes
  out += '{';
  bool first = true;
  for (const auto& [name, value] : members) {
    if (!first) out += ',';
    first = false;
    AppendString(out, name);
    out += ':';
    AppendString(out, value);
  }
  out += '}';
}

void AWSEventView::AppendJson(std::string& out) const {
  AppendRecordJson(out, {{"AppVersion", AppVersion},
                         {"BundleId", BundleId},
                         {"EventTime", EventTime},
                         {"GameEventName", GameEventName},
                         {"GameEventValue", GameEventValue},
                         {"TrackerUserIDFA", TrackerUserIDFA},
                         {"TrackerUserIDFV", TrackerUserIDFV},
                         {"TrackerUserPlatform", TrackerUserPlatform},
                         {"Location", Location}});
}

std::string AWSEventDto::ToJson() const {
  std::string out;
  // The view borrows this record's strings and is used up within the statement, so nothing
  // outlives its source.
  AWSEventView{AppVersion, BundleId, EventTime, GameEventName, GameEventValue, TrackerUserIDFA, TrackerUserIDFV,
               TrackerUserPlatform, Location}
      .AppendJson(out);
  return out;
}

std::string AWSRevenueEventDto::ToJson() const {
  std::string out;
  AppendRecordJson(out, {{"AppVersion", AppVersion},
                         {"BundleId", BundleId},
                         {"EventTime", EventTime},
                         {"NetworkName", NetworkName},
                         {"Placement", Placement},
                         {"Revenue", Revenue},
                         {"TrackerUserIDFA", TrackerUserIDFA},
                         {"TrackerUserIDFV", TrackerUserIDFV},
                         {"TrackerUserPlatform", TrackerUserPlatform},
                         {"Location", Location}});
  return out;
}

std::string_view FormatEventTime(std::chrono::system_clock::time_point t, EventTimeText& out) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  // Broken-down time counts years from 1900 and months from 0, hence the two additions below.
  std::tm utc{};
  gmtime_r(&secs, &utc);
  int n = std::snprintf(out.text, sizeof out.text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900,
                        utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  // snprintf returns the length it wanted, or a negative number on error. Clamping to 0..23 keeps
  // the view inside the 24-byte buffer; an ordinary four-digit year gives 19.
  return {out.text, size_t(std::clamp(n, 0, int(sizeof out.text) - 1))};
}

std::string FormatEventTime(std::chrono::system_clock::time_point t) {
  EventTimeText text;
  // Copies the text out before the local buffer goes away.
  return std::string(FormatEventTime(t, text));
}

}  // namespace MirelSdk::DataTransferObjects
