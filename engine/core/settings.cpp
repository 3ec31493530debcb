#include "engine/core/settings.h"

#include <cstdlib>

#include "engine/core/engine.h"

namespace airside {

static std::map<std::string, std::string>& S() { return Engine::Current().settings; }

std::string Settings::Get(const std::string& k, const std::string& f) {
  auto it = S().find(k);
  return it == S().end() ? f : it->second;
}
int Settings::GetInt(const std::string& k, int f) {
  auto it = S().find(k);
  if (it == S().end()) return f;
  char* end = nullptr;
  long v = std::strtol(it->second.c_str(), &end, 10);
  if (end == it->second.c_str() || *end) {
    Log::Warning("Setting '" + k + "' is not a whole number: '" + it->second + "'");
    return f;
  }
  return int(v);
}
float Settings::GetFloat(const std::string& k, float f) {
  auto it = S().find(k);
  if (it == S().end()) return f;
  char* end = nullptr;
  float v = std::strtof(it->second.c_str(), &end);
  if (end == it->second.c_str() || *end) {
    Log::Warning("Setting '" + k + "' is not a number: '" + it->second + "'");
    return f;
  }
  return v;
}
bool Settings::GetBool(const std::string& k, bool f) {
  auto it = S().find(k);
  if (it == S().end()) return f;
  const std::string& v = it->second;
  if (v == "1" || v == "true" || v == "on" || v == "yes") return true;
  if (v == "0" || v == "false" || v == "off" || v == "no") return false;
  Log::Warning("Setting '" + k + "' is not on/off: '" + v + "'");
  return f;
}
bool Settings::Has(const std::string& k) { return S().count(k) > 0; }
void Settings::Set(const std::string& k, const std::string& v) { S()[k] = v; }
void Settings::Remove(const std::string& k) { S().erase(k); }

}  // namespace airside
