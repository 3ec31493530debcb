#pragma once
// Settings: string key -> value pairs from --set and the endpoint flags, read by the services.
#include <map>
#include <string>
#include <string_view>

namespace airside {

// Reads are made many times a frame, often with long keys: looking a key up allocates nothing.
struct Settings {
  static std::string Get(std::string_view key, const std::string& fallback = "");
  static int GetInt(std::string_view key, int fallback);
  static float GetFloat(std::string_view key, float fallback);
  static bool GetBool(std::string_view key, bool fallback);
  static bool Has(std::string_view key);
  static void Set(const std::string& key, const std::string& value);
  static void Remove(std::string_view key);
};

}  // namespace airside
