/*
 * Turns a board level from JSON text into a LevelDescription, checks it and writes it back.
 * FromJson looks at the JSON types field by field and stops at the first wrong one with the reason
 * in error; Validate then judges the ranges and how the fields fit together, so a level that
 * FromJson returns has passed both. ToJson writes the same keys and goal forms that FromJson
 * reads, without checking anything itself.
 */
#include "engine/kits/match3/match3_level.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace airside::match3 {

namespace {
using json = nlohmann::json;
constexpr int kMaxSide = 9;
constexpr const char* kCellCodes = "o.iIcC";
}  // namespace

std::string LevelDescription::Validate() const {
  if (colors < 5 || colors > 6) return "\"colors\" must be 5 or 6";
  // The two sides are equal when both limits are set or neither is: 20 moves with 0 seconds pass,
  // 20 with 90 do not.
  if ((moves > 0) == (seconds > 0)) return "a level has either \"moves\" or \"seconds\" above 0";
  if (layout.empty() || height() > kMaxSide) return "\"layout\" needs 1 to 9 rows";
  int open = 0;
  bool ice = false;
  for (const std::string& row : layout) {
    if (row.empty() || int(row.size()) > kMaxSide) return "\"layout\" rows hold 1 to 9 cells";
    if (int(row.size()) != width()) return "every \"layout\" row must be as long as the first";
    for (char c : row) {
      if (std::string_view(kCellCodes).find(c) == std::string_view::npos) return std::string("unknown layout cell '") + c + "'";
      // Ice and crates count as open cells, only holes do not: "o.i.c.o" adds 4.
      open += c != '.';
      ice = ice || c == 'i' || c == 'I';
    }
  }
  if (open < 9) return "the shape needs at least 9 open cells";
  if (goals.empty() || goals.size() > size_t(kMaxGoals)) return "a level needs one to four goals";
  for (const Goal& g : goals) {
    // Colours count from 0, so a level with 5 colours accepts 0 to 4.
    if (g.type == GoalType::Collect && (g.color < 0 || g.color >= colors || g.target <= 0))
      return "a \"collect\" goal needs a colour of the level and a count above 0";
    if (g.type == GoalType::Score && g.target <= 0) return "a \"score\" goal needs a score above 0";
    if (g.type == GoalType::ClearIce && !ice) return "an \"ice\" goal needs ice in the layout";
  }
  // The size is tested first, so the indexing after it stays in range. Equal neighbours pass.
  if (stars.size() != 3 || stars[0] <= 0 || stars[0] > stars[1] || stars[1] > stars[2])
    return "\"stars\" needs three rising scores";
  return {};
}

std::optional<LevelDescription> LevelDescription::FromJson(std::string_view text, std::string& error) {
  // With exceptions switched off, malformed text comes back as a discarded value instead of
  // throwing.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  LevelDescription out;
  // A missing key counts as success and leaves the default in place; only a value of the wrong
  // type fails.
  auto readInt = [&](const char* key, int& into) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number_integer()) {
      error = std::string("\"") + key + "\" must be a whole number";
      return false;
    }
    into = j[key].get<int>();
    return true;
  };
  if (!readInt("colors", out.colors) || !readInt("moves", out.moves)) return std::nullopt;
  if (j.contains("seconds")) {
    if (!j["seconds"].is_number()) {
      error = "\"seconds\" must be a number";
      return std::nullopt;
    }
    out.seconds = j["seconds"].get<float>();
    if (!std::isfinite(out.seconds)) {  // beyond what a float holds: no time limit can be that long
      error = "\"seconds\" must be a number of seconds a level can last";
      return std::nullopt;
    }
  }
  if (!j.contains("layout") || !j["layout"].is_array()) {
    error = "\"layout\" must be an array of rows";
    return std::nullopt;
  }
  for (const json& row : j["layout"]) {
    if (!row.is_string()) {
      error = "\"layout\" rows must be strings";
      return std::nullopt;
    }
    out.layout.push_back(row.get<std::string>());
  }
  if (!j.contains("goals") || !j["goals"].is_array()) {
    error = "\"goals\" must be an array";
    return std::nullopt;
  }
  for (const json& g : j["goals"]) {
    Goal goal;
    // The first form that fits wins, and the collect form needs both of its keys as whole numbers.
    if (g.is_object() && g.contains("collect") && g["collect"].is_number_integer() && g.contains("count") &&
        g["count"].is_number_integer()) {
      goal = {GoalType::Collect, g["collect"].get<int>(), g["count"].get<int>()};
    } else if (g.is_object() && g.contains("ice") && g["ice"] == true) {
      goal = {GoalType::ClearIce, 0, 0};
    } else if (g.is_object() && g.contains("score") && g["score"].is_number_integer()) {
      goal = {GoalType::Score, 0, g["score"].get<int>()};
    } else {
      error = "a goal is {\"collect\": colour, \"count\": n}, {\"ice\": true} or {\"score\": n}";
      return std::nullopt;
    }
    out.goals.push_back(goal);
  }
  // Missing stars are not reported here: the empty list fails the size test in Validate.
  if (j.contains("stars")) {
    if (!j["stars"].is_array()) {
      error = "\"stars\" must be an array";
      return std::nullopt;
    }
    for (const json& s : j["stars"]) {
      if (!s.is_number_integer()) {
        error = "\"stars\" holds whole numbers";
        return std::nullopt;
      }
      out.stars.push_back(s.get<int>());
    }
  }
  // Validate answers with an empty string for a good level, which also clears any old text in
  // error.
  error = out.Validate();
  if (!error.empty()) return std::nullopt;
  return out;
}

std::string LevelDescription::ToJson() const {
  json j;
  j["colors"] = colors;
  // Only the limit in use is written; the other reads back as its default of 0, which keeps
  // exactly one above 0.
  if (moves > 0) j["moves"] = moves;
  if (seconds > 0) j["seconds"] = seconds;
  j["layout"] = layout;
  json goalList = json::array();
  for (const Goal& g : goals) {
    if (g.type == GoalType::Collect) goalList.push_back({{"collect", g.color}, {"count", g.target}});
    else if (g.type == GoalType::ClearIce) goalList.push_back({{"ice", true}});
    else goalList.push_back({{"score", g.target}});
  }
  j["goals"] = goalList;
  j["stars"] = stars;
  return j.dump();
}

}  // namespace airside::match3
