#include "game/core/player_data.h"

#include <nlohmann/json.hpp>

namespace airside::game {

namespace {

using nlohmann::ordered_json;

// One table drives both directions so the key order cannot drift between save and load.
template <class Fn>
void ForEachField(PlayerData& p, Fn&& fn) {
  fn("firstOpen", p.firstOpen);
  fn("isTutorialCompleted", p.isTutorialCompleted);
  fn("openCount", p.openCount);
  fn("attemptCount", p.attemptCount);
  fn("ringPassCount", p.ringPassCount);
  fn("smashedRingCount", p.smashedRingCount);
  fn("highScore", p.highScore);
  fn("gameOverCount", p.gameOverCount);
  fn("segmantation", p.segmantation);
  fn("gold", p.gold);
  fn("muteSFX", p.muteSFX);
  fn("vibrateOn", p.vibrateOn);
  fn("dayModeOn", p.dayModeOn);
  fn("version", p.version);
  fn("level", p.level);
  fn("rated", p.rated);
  fn("roomItems", p.roomItems);
  fn("keyCount", p.keyCount);
  fn("matchLevel", p.matchLevel);
  fn("hasConsent", p.hasConsent);
  fn("lastJackpotTime", p.lastJackpotTime);
}

template <class T>
bool HasType(const ordered_json& v) {
  if constexpr (std::is_same_v<T, bool>) return v.is_boolean();
  else if constexpr (std::is_same_v<T, int>)
    return v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX;
  else if constexpr (std::is_same_v<T, std::string>) return v.is_string();
  else {
    if (!v.is_array()) return false;
    for (auto& e : v)
      if (!e.is_string()) return false;
    return true;
  }
}

}  // namespace

std::string PlayerData::ToJson() const {
  ordered_json j = ordered_json::object();
  ForEachField(const_cast<PlayerData&>(*this), [&](const char* key, auto& value) { j[key] = value; });
  return j.dump();
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string& error) {
  ordered_json j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = j.is_discarded() ? "not valid JSON" : "not a JSON object";
    return std::nullopt;
  }
  PlayerData p;
  bool ok = true;
  ForEachField(p, [&](const char* key, auto& value) {
    using T = std::decay_t<decltype(value)>;
    auto it = j.find(key);
    if (!ok || it == j.end()) return;
    if (!HasType<T>(*it)) {
      ok = false;
      error = std::string("\"") + key + "\" has the wrong type";
      return;
    }
    value = it->template get<T>();
  });
  if (!ok) return std::nullopt;
  return p;
}

}  // namespace airside::game
