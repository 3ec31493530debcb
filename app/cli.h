#pragma once
// The command line of the game.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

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
  LogLevel logLevel = LogLevel::Info;
  bool quiet = false;         // stderr shows errors only
  bool offline = false;
  std::map<std::string, std::string> settings;  // --set key=value, the endpoint flags and --level
  std::string scene;
  std::string screenshot;
  long screenshotFrame = -1;
  bool resetProgress = false;
  std::string recordFile;     // --record: write the session down as it is played
  std::string replayFile;     // --replay: play a recorded session back headless and compare
  bool listScenes = false;
  bool listGames = false;
  bool version = false;
  bool help = false;
};

struct CliResult {
  AppOptions options;
  std::string error;  // non-empty: print it and exit with status 2
};

// The window opens at this size unless --screen says otherwise; headless runs lay out a logical screen of
// kHeadlessWidth x kHeadlessHeight.
constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr int kHeadlessWidth = 1080, kHeadlessHeight = 1920;

CliResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

}  // namespace airside
