#pragma once
// The command line of the game.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace airside {

struct AppOptions {
  bool headless = false;
  long frames = -1;           // stop after N frames
  double seconds = -1;        // stop after S seconds of game time
  int autoplay = -1;          // bot plays N levels
  std::string dataDir;
  int screenWidth = 0, screenHeight = 0;  // 0: mode default
  std::optional<unsigned long long> seed;
  std::string logFile;
  bool offline = false;
  std::map<std::string, std::string> settings;  // --set key=value and the endpoint flags
  std::string scene;
  std::string screenshot;
  long screenshotFrame = -1;
  bool help = false;
};

struct CliResult {
  AppOptions options;
  std::string error;  // non-empty: print it and exit with status 2
};

CliResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace airside
