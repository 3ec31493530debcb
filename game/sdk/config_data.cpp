/*
 * Turns a JSON configuration record into a ConfigData value and lets settings replace single text
 * fields. One table of names and member pointers drives parsing, overriding and the list of names,
 * so the three work on the same fields. Load asks the resource system for the record, whose reader
 * calls Parse, and then applies the settings to its own copy. Inside the object an unusable member
 * is skipped, and only a text that is not a JSON object makes Parse fail.
 */
#include "game/sdk/config_data.h"

#include <nlohmann/json.hpp>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace MirelSdk {

using airside::Log;
using airside::Resources;
using airside::Settings;

namespace {

struct TextField {
  const char* name;
  std::string ConfigData::*member;
};

// A text field of ConfigData needs a row here to be read from JSON and to be open to a setting.
// The name serves as the JSON member and, after "sdk.", as the setting key.
const TextField kTextFields[] = {
    {"mirelGamesAppID", &ConfigData::mirelGamesAppID},
    {"publishingApplicationName", &ConfigData::publishingApplicationName},
    {"bundleId", &ConfigData::bundleId},
    {"mediationSdkKey", &ConfigData::mediationSdkKey},
    {"ios_app_id", &ConfigData::ios_app_id},
    {"ios_inter_id", &ConfigData::ios_inter_id},
    {"ios_rw_id", &ConfigData::ios_rw_id},
    {"ios_banner_id", &ConfigData::ios_banner_id},
    {"ios_game_key", &ConfigData::ios_game_key},
    {"ios_secret_key", &ConfigData::ios_secret_key},
    {"social_app_id", &ConfigData::social_app_id},
    {"android_app_id", &ConfigData::android_app_id},
    {"android_inter_id", &ConfigData::android_inter_id},
    {"android_rw_id", &ConfigData::android_rw_id},
    {"android_banner_id", &ConfigData::android_banner_id},
    {"android_game_key", &ConfigData::android_game_key},
    {"android_secret_key", &ConfigData::android_secret_key},
    {"attributionAppToken", &ConfigData::attributionAppToken},
    {"attributionAppSecret", &ConfigData::attributionAppSecret},
    {"analyticsConfigAndroid", &ConfigData::analyticsConfigAndroid},
    {"analyticsConfigIos", &ConfigData::analyticsConfigIos},
};

}  // namespace

std::optional<ConfigData> ConfigData::Parse(const std::string& text, const std::string& origin) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // test catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error(origin + ": not a JSON object");
    return std::nullopt;
  }
  ConfigData c;
  for (const auto& f : kTextFields) {
    auto it = j.find(f.name);
    // A null counts as missing, so the field stays empty without the warning below.
    if (it == j.end() || it->is_null()) continue;
    if (!it->is_string()) {
      Log::Warning(origin + ": " + f.name + " is not a text; left empty");
      continue;
    }
    c.*f.member = it->get<std::string>();
  }
  if (auto it = j.find("attributionEvents"); it != j.end() && it->is_array()) {
    for (const auto& e : *it) {
      if (!e.is_object() || !e.contains("Key") || !e["Key"].is_string()) {
        Log::Warning(origin + ": skipped an attribution event without a Key text");
        continue;
      }
      MirelAttributionEvent ev;
      ev.Key = e["Key"].get<std::string>();
      // An event without a Value text is kept with an empty one, and TokenFor then answers "" just
      // as for an unknown key.
      if (e.contains("Value") && e["Value"].is_string()) ev.Value = e["Value"].get<std::string>();
      c.attributionEvents.push_back(std::move(ev));
    }
  }
  if (auto it = j.find("skAdNetworkIds"); it != j.end() && it->is_array())
    for (const auto& e : *it)
      if (e.is_string()) c.skAdNetworkIds.push_back(e.get<std::string>());
  return c;
}

std::optional<ConfigData> ConfigData::Load() {
  // Registers the reader on the first call; later calls find it in place.
  if (!Resources::HasReader<ConfigData>())
    Resources::RegisterReader<ConfigData>([](const std::string& text, std::string& error) {
      auto parsed = Parse(text, kResourcePath);
      if (!parsed) error = "not an SDK configuration record";
      return parsed ? std::make_shared<ConfigData>(std::move(*parsed)) : nullptr;
    });
  auto record = Resources::Load<ConfigData>(kResourcePath);
  if (!record) return std::nullopt;
  // A copy, so the overrides below do not change the record held by the resource system.
  ConfigData c = *record;
  // Deployments supply their own ids and tokens as settings, e.g. --set sdk.mediationSdkKey=...
  for (const auto& f : kTextFields) {
    std::string key = std::string("sdk.") + f.name;
    if (Settings::Has(key)) c.*f.member = Settings::Get(key);
  }
  return c;
}

std::vector<std::string> ConfigData::TextFieldNames() {
  std::vector<std::string> names;
  for (const auto& f : kTextFields) names.emplace_back(f.name);
  return names;
}

std::string ConfigData::TokenFor(const std::string& key) const {
  for (const auto& e : attributionEvents)
    if (e.Key == key) return e.Value;
  return "";
}

}  // namespace MirelSdk
