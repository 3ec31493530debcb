#pragma once
// The shipped remote-configuration defaults ("Mirel/RemoteData"): an ordered list of key -> value texts,
// numbers written with '.' as the decimal point.
#include <optional>
#include <string>
#include <vector>

namespace MirelSdk {

struct RemoteElement {
  std::string key;
  std::string value;
};

struct RemoteData {
  std::vector<RemoteElement> remoteElements;

  static constexpr const char* kResourcePath = "Mirel/RemoteData";
  // The record, or nullopt (logged) when it is missing or unreadable.
  static std::optional<RemoteData> Load();
  // Parses the record's JSON text: {"remoteElements": [{"key": "...", "value": "..."}, ...]}.
  static std::optional<RemoteData> Parse(const std::string& jsonText, const std::string& origin);
  // First element with exactly this key, or null.
  const RemoteElement* Find(const std::string& key) const;
};

}  // namespace MirelSdk
