/*
 * Reads and writes the current engine's string map, turning text into numbers or booleans at each
 * read. A missing key yields the caller's fallback silently; text that does not parse yields it
 * with a warning. Lookups go through Find.
 */
#include "engine/core/settings.h"

#include <cstdlib>

#include "engine/core/engine.h"

namespace airside {

static std::map<std::string, std::string>& S() { return Engine::Current().settings; }

// The map's keys are strings: a key given as a view is looked up through one kept buffer, not a new string.
static std::map<std::string, std::string>::iterator Find(std::string_view key) {
  // Keeps its capacity between calls, so it stops allocating once it has held the longest key.
  // Each thread has its own, and the contents last only until that thread's next Find.
  static thread_local std::string buffer;
  buffer.assign(key);
  return S().find(buffer);
}

std::string Settings::Get(std::string_view k, const std::string& f) {
  auto it = Find(k);
  return it == S().end() ? f : it->second;
}
int Settings::GetInt(std::string_view k, int f) {
  auto it = Find(k);
  if (it == S().end()) return f;
  char* end = nullptr;
  long v = std::strtol(it->second.c_str(), &end, 10);
  // The first test catches text with no number at all, the second catches trailing text: "12px" is
  // rejected rather than read as 12.
  if (end == it->second.c_str() || *end) {
    Log::Warning("Setting '" + std::string(k) + "' is not a whole number: '" + it->second + "'");
    return f;
  }
  return int(v);
}
float Settings::GetFloat(std::string_view k, float f) {
  auto it = Find(k);
  if (it == S().end()) return f;
  char* end = nullptr;
  // Exponents are accepted here, so "1e3" reads as 1000, whereas GetInt rejects it at the "e".
  float v = std::strtof(it->second.c_str(), &end);
  if (end == it->second.c_str() || *end) {
    Log::Warning("Setting '" + std::string(k) + "' is not a number: '" + it->second + "'");
    return f;
  }
  return v;
}
bool Settings::GetBool(std::string_view k, bool f) {
  auto it = Find(k);
  if (it == S().end()) return f;
  const std::string& v = it->second;
  // The match is exact and case-sensitive: "True" warns and falls back.
  if (v == "1" || v == "true" || v == "on" || v == "yes") return true;
  if (v == "0" || v == "false" || v == "off" || v == "no") return false;
  Log::Warning("Setting '" + std::string(k) + "' is not on/off: '" + v + "'");
  return f;
}
bool Settings::Has(std::string_view k) { return Find(k) != S().end(); }
void Settings::Set(const std::string& k, const std::string& v) { S()[k] = v; }
void Settings::Remove(std::string_view k) {
  if (auto it = Find(k); it != S().end()) S().erase(it);
}

}  // namespace airside
