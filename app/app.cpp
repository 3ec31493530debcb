#include "app/app.h"

#include <SDL.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/session_record.h"
#include "app/signals.h"
#include "app/window_loop.h"
#include "engine/core/crash_report.h"
#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_system.h"
#include "engine/platform/http_client.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "engine/platform/save_writer.h"
#include "demo/gallery_scene.h"
#include "game/bot/auto_player.h"
#include "game/content/default_rotation.h"
#include "game/content/game_scenes.h"
#include "game/core/data_manager.h"

namespace airside {

namespace {

// How long transfers still in flight at the end may take to land (tracker events, uploads).
constexpr double kShutdownDrainSeconds = 2.0;

// The --log file: every line, each marked with the game time and frame number it was written at.
class LogFile {
 public:
  bool Open(const std::string& path) {
    file_.open(path, std::ios::app);
    return bool(file_);
  }
  void Write(const Engine& engine, const char* levelPrefix, std::string_view line) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "[%9.3f s, frame %ld] ", engine.time.time, long(engine.time.frameCount));
    file_ << stamp << levelPrefix << line << '\n';
    file_.flush();
  }

 private:
  std::ofstream file_;
};

// Start-up checks of the data folder; "" when the game may use it, else the line to print.
std::string ClaimDataFolder(const std::string& folder, std::unique_ptr<DataFolderLock>& lock) {
  if (std::string why = DataFolder::CheckWritable(folder); !why.empty())
    return "data folder " + folder + " is not writable (" + why + ")";
  DataFolderLock::Result claim = DataFolderLock::Acquire(folder);
  if (!claim.lock) {
    if (claim.error.empty())
      return "data folder " + folder + " is in use by process " +
             (claim.ownerPid ? std::to_string(claim.ownerPid) : std::string("(unknown)"));
    return "data folder " + folder + " is not writable (" + claim.error + ")";
  }
  lock = std::move(claim.lock);
  if (claim.stalePid)
    Log::Info("Data folder lock of process " + std::to_string(claim.stalePid) + ", which no longer runs, taken over");
  for (const std::string& path : DataFolder::RemoveLeftoverTemporaries(folder))
    Log::Info("Removed " + path + ", left by a save that was interrupted");
  return "";
}

// "" when the record is out of the way (or there was none), else the line to print: a reset that did not
// happen must not play on with the old progress as if it had.
std::string ResetProgress(const std::string& folder) {
  std::string path = Paths::Join(folder, game::DataManager::kFileName);
  if (!Files::Exists(path)) {
    Log::Info("Progress reset: there is no player record " + path + "; starting from the default record");
    return "";
  }
  std::optional<std::string> aside = Files::MoveAside(path, "reset");
  if (!aside) return "--reset-progress could not move the player record " + path + " aside";
  Log::Info("Progress reset: the player record " + path + " was moved aside to " + *aside +
            "; starting from the default record");
  return "";
}

// The session to write down or to play back; both outlive the engine, whose shutdown still saves.
struct Session {
  std::unique_ptr<SessionRecorder> recorder;
  std::unique_ptr<SessionReplay> replay;
  long frames = 0;
};

int RunGame(const AppOptions& o, Session& session) {
  // Both outlive the engine, whose shutdown still saves and logs.
  LogFile logFile;
  std::unique_ptr<DataFolderLock> lock;
  Engine engine;
  engine.headless = o.headless;
  engine.settings = o.settings;
  if (o.offline) engine.settings["offline"] = "1";
  // A recorded session must play the same again: no answer from the wire may shape it.
  if (session.recorder) engine.settings["offline"] = "1";
  if (!o.dataDir.empty()) engine.settings["data.dir"] = o.dataDir;
  // The window opens at kWindowWidth x kWindowHeight; headless lays out the 1080 x 1920 reference screen.
  engine.screen.width = o.screenWidth ? o.screenWidth : (o.headless ? kHeadlessWidth : kWindowWidth);
  engine.screen.height = o.screenHeight ? o.screenHeight : (o.headless ? kHeadlessHeight : kWindowHeight);
  if (o.seed) engine.random.Seed(*o.seed);
  engine.log.level = o.logLevel;
  if (o.quiet) engine.log.stderrLevel = LogLevel::Error;

  game::RegisterGameScenes();
  RegisterGalleryScene();
  if (o.listGames) {
    const std::vector<const game::MiniGameModule*>& modules = game::RotationModules();
    for (size_t i = 0; i < modules.size(); ++i)
      std::printf("%zu %s \"%s\"\n", i, modules[i]->name, modules[i]->displayName);
    return 0;
  }
  if (o.listScenes) {
    for (const Engine::SceneEntry& s : engine.sceneRegistry) std::printf("%d %s\n", s.buildIndex, s.name.c_str());
    return 0;
  }
  int start = 0;
  if (!o.scene.empty()) {
    start = SceneManager::BuildIndexOf(o.scene);
    if (start < 0) {
      std::fprintf(stderr, "airside: unknown scene '%s' (see --list-scenes)\n", o.scene.c_str());
      return 2;
    }
  }

  if (!o.logFile.empty()) {
    if (!logFile.Open(o.logFile)) {
      std::fprintf(stderr, "airside: cannot open log file '%s'\n", o.logFile.c_str());
      return 2;
    }
    engine.log.Add([&logFile, &engine](LogLevel level, std::string_view line) {
      logFile.Write(engine, LogPrefix(level), line);
    });
  }

  std::string folder = Paths::PersistentDataFolder();
  if (session.replay)
    if (std::string problem = session.replay->PrepareDataFolder(folder); !problem.empty()) {
      std::fprintf(stderr, "airside: %s\n", problem.c_str());
      return 2;
    }
  if (std::string problem = ClaimDataFolder(folder, lock); !problem.empty()) {
    std::fprintf(stderr, "airside: %s\n", problem.c_str());
    return 2;
  }
  if (std::string problem = o.resetProgress ? ResetProgress(folder) : ""; !problem.empty()) {
    std::fprintf(stderr, "airside: %s\n", problem.c_str());
    return 2;
  }
  if (std::vector<std::string> waiting = crash::Install(engine, folder); !waiting.empty())
    Log::Info("A crash report from an earlier run is waiting: " + waiting.front() +
              (waiting.size() > 1 ? " (" + std::to_string(waiting.size() - 1) + " older beside it)" : ""));

  // SDL's own handlers would turn the signals into a window close (exit 0); ours keep the signal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InstallQuitSignals();
  // The headless game never waits on the wire except while it cannot go on without an answer.
  HttpClient::Current().headlessPacing = HttpClient::HeadlessPacing::AwaitedOnly;

  if (session.recorder) session.recorder->Begin(engine, o, folder);
  if (session.replay) session.replay->Begin(engine, folder);
  SceneManager::LoadScene(start);
  game::AutoPlayer* bot = nullptr;
  if (o.autoplay > 0) {
    bool toFile = !o.logFile.empty();
    bot = &game::AutoPlayer::Start(o.autoplay, o.seed ? *o.seed : 1, [&logFile, &engine, toFile, &session](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
      if (toFile) logFile.Write(engine, "", line);
      if (session.recorder) session.recorder->Line(line);
      if (session.replay) session.replay->Line(line);
    });
  }

  int status = 0;
  if (session.replay) status = session.replay->Run(engine);
  else if (!o.headless) status = RunWindowLoop(engine, o);
  else if (!o.screenshot.empty()) status = RunHeadlessScreenshot(engine, o);
  else status = RunHeadlessLoop(engine, o);

  PlayerPrefs::Save();
  // Every save handed to the writer is on disk (or its failure logged) before the process ends.
  if (SaveWriter* saves = engine.FindSystem<SaveWriter>()) saves->Flush(true);
  if (int sig = QuitSignal()) {
    Log::Info(std::string("Quit on ") + (sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "a signal") +
              " after frame " + std::to_string(engine.time.frameCount) + "; progress saved");
    if (bot) bot->Interrupt();
    status = 128 + sig;
  }
  HttpClient::Current().Drain(kShutdownDrainSeconds);
  session.frames = engine.time.frameCount;
  return status;
}

}  // namespace

int RunApp(const AppOptions& given) {
  Session session;
  AppOptions o = given;
  std::string error;
  if (!given.replayFile.empty()) {
    session.replay = SessionReplay::Load(given.replayFile, error);
    if (!session.replay) {
      std::fprintf(stderr, "airside: %s\n", error.c_str());
      return 2;
    }
    o = session.replay->RecordedOptions(given);
  }
  std::string temporary;
  if (session.replay && o.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "airside-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::fprintf(stderr, "airside: --replay could not make a temporary data folder (%s)\n", std::strerror(errno));
      return 2;
    }
    o.dataDir = temporary = pattern;
  }
  if (!given.recordFile.empty()) {
    session.recorder = SessionRecorder::Open(given.recordFile, error);
    if (!session.recorder) {
      std::fprintf(stderr, "airside: %s\n", error.c_str());
      return 2;
    }
  }
  int status = RunGame(o, session);
  // The engine is gone: every save has landed.
  if (session.recorder) session.recorder->End(session.frames, status);
  if (session.replay) status = session.replay->End(status);
  if (!temporary.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temporary, ec);
  }
  return status;
}

}  // namespace airside
