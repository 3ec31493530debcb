/*
 * Turns JSON text into a validated game configuration and hooks that parser, along with the level
 * one, into the resource system. Parsing starts from the built-in defaults and overwrites just
 * what the text supplies, so absent keys keep their default. The small readers check one value
 * each and put the reason for a refusal in a shared error string; the first refusal ends the parse
 * with no configuration. Wrong types that they don't check surface as JSON exceptions, caught in
 * the public entry point.
 */
#include "engine/kits/match3/match3_config.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/content/resources.h"

namespace airside::match3 {

namespace {

using json = nlohmann::json;

constexpr std::pair<const char*, TileShape> kShapes[] = {
    {"circle", TileShape::Circle},   {"square", TileShape::Square},   {"triangle", TileShape::Triangle},
    {"diamond", TileShape::Diamond}, {"hexagon", TileShape::Hexagon}, {"star", TileShape::Star}};

// Accepts exactly '#' and six hex digits in either case. Each digit shifts the value by four bits,
// so "#3A86FF" becomes 0x3A86FF; short forms such as "#FFF" fail the length test.
std::optional<Color> ParseHex(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (size_t i = 1; i < 7; ++i) {
    char c = text[i];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + unsigned(digit);
  }
  return Color::FromHex(value);
}

// Reads an optional whole number into `into` (a fraction is cut off); false (with the reason) when present but
// not a number within `min`..`max`.
bool ReadWhole(const json& j, const char* key, int min, int max, int& into, std::string& error) {
  if (!j.contains(key)) return true;
  // A value that is not a number becomes NaN, which fails both comparisons below, so one test
  // covers wrong type and wrong range. The range has to be checked before the cast, since
  // converting a double that doesn't fit an int is undefined. It also applies before the fraction
  // is cut: with a minimum of 1, 0.5 is refused and 1.9 gives 1.
  const double v = j[key].is_number() ? j[key].get<double>() : std::nan("");
  if (!(v >= min && v <= max)) {
    error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return false;
  }
  into = int(v);
  return true;
}

// Reads an optional number into `into`; false (with the reason) when present but not a number.
bool ReadNumber(const json& j, const char* key, float& into, std::string& error) {
  if (!j.contains(key)) return true;
  // Zero and negative numbers are refused too, and `into` then keeps its old value.
  if (!j[key].is_number() || j[key].get<float>() <= 0) {
    error = std::string("\"") + key + "\" must be a number above 0";
    return false;
  }
  into = j[key].get<float>();
  return true;
}

}  // namespace

GameConfiguration GameConfiguration::Defaults() {
  GameConfiguration c;
  c.tiles = {{"Sun", Color::FromHex(0xF2B632), TileShape::Circle},
             {"Sky", Color::FromHex(0x3A86FF), TileShape::Square},
             {"Berry", Color::FromHex(0xE63956), TileShape::Triangle},
             {"Leaf", Color::FromHex(0x2EC46D), TileShape::Diamond},
             {"Plum", Color::FromHex(0x9B5DE5), TileShape::Hexagon},
             {"Snow", Color::FromHex(0xF1F4F8), TileShape::Star}};
  return c;
}

std::optional<GameConfiguration> GameConfiguration::FromJson(std::string_view text, std::string& error) {
  try {
    return ParseConfiguration(text, error);
  } catch (const json::exception& e) {
    // A value of the wrong type deep inside ("combine": "yes").
    error = e.what();
    return std::nullopt;
  }
}

// May throw json::exception, so call it through FromJson, which turns that into an error text.
std::optional<GameConfiguration> GameConfiguration::ParseConfiguration(std::string_view text, std::string& error) {
  // With exceptions switched off, malformed text gives a discarded value instead of throwing.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  GameConfiguration c = Defaults();
  if (j.contains("tiles")) {
    if (!j["tiles"].is_array() || j["tiles"].size() < 6) {
      error = "\"tiles\" must list six tiles";
      return std::nullopt;
    }
    // A given list replaces the default tiles entirely rather than merging with them; entries
    // beyond six are kept as well.
    c.tiles.clear();
    for (const json& t : j["tiles"]) {
      TileLook look;
      if (!t.is_object() || !t.contains("name") || !t["name"].is_string() || !t.contains("color") ||
          !t["color"].is_string() || !t.contains("shape") || !t["shape"].is_string()) {
        error = "a tile is {\"name\": text, \"color\": \"#RRGGBB\", \"shape\": name}";
        return std::nullopt;
      }
      look.name = t["name"].get<std::string>();
      std::optional<Color> color = ParseHex(t["color"].get<std::string>());
      if (!color) {
        error = "tile colour \"" + t["color"].get<std::string>() + "\" is not #RRGGBB";
        return std::nullopt;
      }
      look.color = *color;
      bool known = false;
      for (auto [name, shape] : kShapes)
        if (t["shape"] == name) {
          look.shape = shape;
          known = true;
        }
      if (!known) {
        error = "unknown tile shape \"" + t["shape"].get<std::string>() + "\"";
        return std::nullopt;
      }
      c.tiles.push_back(look);
    }
  }
  if (!ReadNumber(j, "swapSeconds", c.swapSeconds, error) ||
      !ReadNumber(j, "fallCellsPerSecond", c.fallCellsPerSecond, error) ||
      !ReadNumber(j, "clearSeconds", c.clearSeconds, error) ||
      !ReadNumber(j, "extraSecondsAfterContinue", c.extraSecondsAfterContinue, error) ||
      !ReadNumber(j, "hintAfterSeconds", c.hintAfterSeconds, error))
    return std::nullopt;
  if (j.contains("boosters")) {
    const json& b = j["boosters"];
    if (!b.is_object()) {
      error = "\"boosters\" must be an object";
      return std::nullopt;
    }
    // The full int range makes these reads refuse just non-numbers and values that would overflow;
    // the game's own limits are tested together below.
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (!ReadWhole(b, "lineLength", kMin, kMax, c.boosters.lineLength, error) ||
        !ReadWhole(b, "colorBombLength", kMin, kMax, c.boosters.colorBombLength, error) ||
        !ReadWhole(b, "areaRadius", kMin, kMax, c.boosters.areaRadius, error))
      return std::nullopt;
    // value() falls back when the key is missing, but throws when it is present with the wrong
    // type.
    c.boosters.areaBombs = b.value("areaBombs", c.boosters.areaBombs);
    c.boosters.combine = b.value("combine", c.boosters.combine);
    // Tested after all reads because the lengths depend on each other: a file that sets only
    // lineLength is still measured against the colorBombLength already in `c`. Lengths 5 and 5 are
    // refused, 4 and 5 pass.
    if (c.boosters.lineLength < 4 || c.boosters.colorBombLength <= c.boosters.lineLength ||
        c.boosters.areaRadius < 1 || c.boosters.areaRadius > 3) {
      error = "booster rules need 4 <= lineLength < colorBombLength and an areaRadius of 1 to 3";
      return std::nullopt;
    }
  }
  if (j.contains("lives")) {
    const json& l = j["lives"];
    int max = 0;
    // The object test must come first, as value() throws on anything else. A missing refillMinutes
    // reads as 0 and is refused, so both keys are required once "lives" is present.
    if (!l.is_object() || !l.contains("max") || !ReadWhole(l, "max", 1, std::numeric_limits<int>::max(), max, error) ||
        l.value("refillMinutes", 0.f) <= 0) {
      error = "\"lives\" is {\"max\": n, \"refillMinutes\": m}, both above 0";
      return std::nullopt;
    }
    c.maxLives = max;
    c.lifeRefillMinutes = l["refillMinutes"].get<float>();
  }
  return c;
}

// Each reader moves the parsed value into shared ownership, or returns null with the reason left
// in `error`.
void RegisterMatch3Readers() {
  Resources::RegisterReader<GameConfiguration>(
      [](const std::string& text, std::string& error) -> std::shared_ptr<GameConfiguration> {
        auto c = GameConfiguration::FromJson(text, error);
        return c ? std::make_shared<GameConfiguration>(std::move(*c)) : nullptr;
      });
  Resources::RegisterReader<LevelDescription>(
      [](const std::string& text, std::string& error) -> std::shared_ptr<LevelDescription> {
        auto l = LevelDescription::FromJson(text, error);
        return l ? std::make_shared<LevelDescription>(std::move(*l)) : nullptr;
      });
}

}  // namespace airside::match3
