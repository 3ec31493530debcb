#pragma once
// Every setting the game reads (--set key=value and the flags that are shorthands for one), with its type,
// its range and a line of help. `--set` checks keys and values against this table, `--help` lists it, and a
// test keeps it in step with the Settings::Get* calls in engine/, game/ and app/.
#include <span>
#include <string>
#include <string_view>

namespace airside {

enum class SettingType { Text, Url, Bool, Int, Number, Choice };

struct KnownSetting {
  std::string_view key;      // "sdk.*" stands for every SDK id field
  SettingType type;
  double min = 0, max = 0;   // Int and Number: inclusive range
  std::string_view choices;  // Choice: the allowed values, separated by '|'
  std::string_view help;
};

std::span<const KnownSetting> KnownSettings();
const KnownSetting* FindKnownSetting(std::string_view key);
// The known key nearest to a mistyped one (edit distance), for "did you mean".
std::string ClosestKnownSetting(std::string_view key);
// "" when the value fits the key; otherwise one line saying why not (unknown key, type, range).
std::string CheckSetting(std::string_view key, std::string_view value);
// "key  type/range  help" lines for --help.
std::string KnownSettingsText();

}  // namespace airside
