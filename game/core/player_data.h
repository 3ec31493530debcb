#pragma once
// The player's whole progress and settings: one record, saved as one compact JSON object whose keys are
// these fields in this order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace airside::game {

struct PlayerData {
  bool firstOpen = false;
  bool isTutorialCompleted = false;
  int openCount = 0;
  int attemptCount = 0;
  int ringPassCount = 0;
  int smashedRingCount = 0;
  int highScore = 0;
  int gameOverCount = 0;
  std::string segmantation;
  int gold = 0;
  bool muteSFX = false;
  bool vibrateOn = false;
  bool dayModeOn = false;
  std::string version;
  int level = 0;
  bool rated = false;
  std::vector<std::string> roomItems;
  int keyCount = 0;
  int matchLevel = 0;
  bool hasConsent = false;
  std::string lastJackpotTime;

  bool operator==(const PlayerData&) const = default;

  std::string ToJson() const;
  static constexpr int kFirstLevel = 1;

  // Missing keys keep their defaults and unknown keys are ignored; a text that is not a JSON object is
  // rejected (nullopt, reason in error). A known key holding the wrong type or a value out of range
  // (a number beyond 32 bits, a level below 1) rejects the whole text when `damaged` is null; otherwise
  // that member alone takes its value from `defaults` and a line saying why is added to `damaged`.
  static std::optional<PlayerData> FromJson(std::string_view text, std::string& error);
  static std::optional<PlayerData> FromJson(std::string_view text, std::string& error,
                                            std::vector<std::string>* damaged, const PlayerData& defaults);
};

}  // namespace airside::game
