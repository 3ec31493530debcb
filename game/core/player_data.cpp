/*
 * Writes the player record as a JSON object and reads it back through one field table. Reading has
 * two modes: without a damaged list the first bad field refuses the whole record, while with one
 * each bad field adds a line to the list and keeps its default. In both modes a missing key keeps
 * its starting value and an unknown key is ignored.
 */
#include "game/core/player_data.h"

#include <nlohmann/json.hpp>

namespace airside::game {

namespace {

using nlohmann::ordered_json;

// One table drives both directions so the key order cannot drift between save and load.
template <class Fn>
void ForEachField(PlayerData& p, Fn&& fn) {
  // These strings are the stored keys, odd spellings included. Renaming one makes existing records
  // lose that value without an error, since a missing key is not reported.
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

// "" when the stored value fits the member, else why not.
template <class T>
std::string Problem(const char* key, const ordered_json& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v.is_boolean() ? "" : "is not true or false";
  } else if constexpr (std::is_same_v<T, int>) {
    if (!v.is_number_integer()) return "is not a whole number";
    // Unsigned values are compared as unsigned, because a huge one read as signed could wrap into
    // range: 18446744073709551615 would become -1.
    if (v.is_number_unsigned() ? v.get<unsigned long long>() > (unsigned long long)INT32_MAX
                               : (v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX))
      return "is out of range";
    if (std::string_view(key) == "level" && v.get<long long>() < PlayerData::kFirstLevel)
      return "is below " + std::to_string(PlayerData::kFirstLevel);
    return "";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v.is_string() ? "" : "is not a text";
  } else {
    // Any member type other than bool, int or string ends up here and is checked as a list of
    // texts, so a new kind of member needs its own branch.
    if (!v.is_array()) return "is not a list of texts";
    for (auto& e : v)
      if (!e.is_string()) return "is not a list of texts";
    return "";
  }
}

// The stored value as it appears in the file, cut short for a log line.
std::string Shown(const ordered_json& v) {
  std::string text = v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  // A text of 41 bytes becomes 37 plus three dots, 40 in all; one of exactly 40 stays whole.
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace

std::string PlayerData::ToJson() const {
  ordered_json j = ordered_json::object();
  // The table takes a mutable record, hence the cast; the callback only reads the values.
  ForEachField(const_cast<PlayerData&>(*this), [&](const char* key, auto& value) { j[key] = value; });
  return j.dump();
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string& error) {
  return FromJson(text, error, nullptr, PlayerData());
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string& error,
                                               std::vector<std::string>* damaged, const PlayerData& defaults) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
  // next.
  ordered_json j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = j.is_discarded() ? "not valid JSON" : "not a JSON object";
    return std::nullopt;
  }
  // A record without a level starts at the first one: a level of 0 would be refused when read back.
  PlayerData p = defaults;
  if (!damaged) {
    // Strict reading sets the caller's defaults aside and starts from a fresh record.
    p = PlayerData();
    p.level = kFirstLevel;
  }
  bool ok = true;
  ForEachField(p, [&](const char* key, auto& value) {
    using T = std::decay_t<decltype(value)>;
    auto it = j.find(key);
    // Once a strict read has failed the remaining fields are skipped, so error keeps the first
    // problem found.
    if (!ok || it == j.end()) return;
    if (std::string why = Problem<T>(key, *it); !why.empty()) {
      std::string line = std::string("\"") + key + "\" " + why + ": " + Shown(*it);
      if (!damaged) {
        ok = false;
        error = line;
      } else {
        // A "level" stored as "ten" adds the line "level" is not a whole number: "ten", and
        // p.level keeps the default's level.
        damaged->push_back(line);
      }
      return;
    }
    value = it->template get<T>();
  });
  if (!ok) return std::nullopt;
  return p;
}

}  // namespace airside::game
