#pragma once
// The SDK configuration record ("Mirel/ConfigData"), authored with the game's assets. Ids and tokens are
// configuration, never code; a setting "sdk.<field>" overrides the shipped value of that field.
#include <optional>
#include <string>
#include <vector>

namespace MirelSdk {

struct MirelAttributionEvent {
  std::string Key;    // the game's event name
  std::string Value;  // the attribution service's token for it
};

struct ConfigData {
  std::string mirelGamesAppID;
  std::string publishingApplicationName;
  std::string bundleId;
  std::string mediationSdkKey;
  std::string ios_app_id;
  std::string ios_inter_id;
  std::string ios_rw_id;
  std::string ios_banner_id;
  std::string ios_game_key;
  std::string ios_secret_key;
  std::string social_app_id;
  std::string android_app_id;
  std::string android_inter_id;
  std::string android_rw_id;
  std::string android_banner_id;
  std::string android_game_key;
  std::string android_secret_key;
  std::string attributionAppToken;
  std::string attributionAppSecret;
  std::vector<MirelAttributionEvent> attributionEvents;
  std::vector<std::string> skAdNetworkIds;
  std::string analyticsConfigAndroid;
  std::string analyticsConfigIos;

  static constexpr const char* kResourcePath = "Mirel/ConfigData";
  // The record (with setting overrides applied), or nullopt (logged) when missing or unreadable.
  static std::optional<ConfigData> Load();
  // The text fields a setting "sdk.<field>" can override.
  static std::vector<std::string> TextFieldNames();
  static std::optional<ConfigData> Parse(const std::string& jsonText, const std::string& origin);
  // Token of the first event with exactly this key; "" when none matches.
  std::string TokenFor(const std::string& key) const;
};

}  // namespace MirelSdk
