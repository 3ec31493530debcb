#pragma once
// Settings: string key -> value pairs from --set and the endpoint flags, read by the services.
#include <map>
#include <string>

namespace airside {

struct Settings {
  static std::string Get(const std::string& key, const std::string& fallback = "");
  static int GetInt(const std::string& key, int fallback);
  static float GetFloat(const std::string& key, float fallback);
  static bool GetBool(const std::string& key, bool fallback);
  static bool Has(const std::string& key);
  static void Set(const std::string& key, const std::string& value);
  static void Remove(const std::string& key);
};

}  // namespace airside
