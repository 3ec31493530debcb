#include "app/app.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "game/content/game_scenes.h"

namespace airside {

int RunApp(const AppOptions& o) {
  Engine engine;
  engine.headless = o.headless;
  engine.settings = o.settings;
  if (o.offline) engine.settings["offline"] = "1";
  if (!o.dataDir.empty()) engine.settings["data.dir"] = o.dataDir;
  engine.screen.width = o.screenWidth ? o.screenWidth : 1080;
  engine.screen.height = o.screenHeight ? o.screenHeight : 1920;
  if (o.seed) engine.random.Seed(*o.seed);

  std::unique_ptr<std::ofstream> logFile;
  if (!o.logFile.empty()) {
    logFile = std::make_unique<std::ofstream>(o.logFile, std::ios::app);
    if (!*logFile) {
      std::fprintf(stderr, "airside: cannot open log file '%s'\n", o.logFile.c_str());
      return 2;
    }
    engine.log.Add([f = logFile.get()](LogLevel level, std::string_view line) {
      *f << (level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "") << line
         << '\n';
      f->flush();
    });
  }

  game::RegisterGameScenes();
  int start = 0;
  if (!o.scene.empty()) {
    start = SceneManager::BuildIndexOf(o.scene);
    if (start < 0) {
      std::fprintf(stderr, "airside: unknown scene '%s'\n", o.scene.c_str());
      return 2;
    }
  }
  SceneManager::LoadScene(start);

  const float dt = 1.0f / 60.0f;
  while (!engine.quitRequested) {
    engine.Step(dt);
    if (o.frames >= 0 && engine.time.frameCount >= o.frames) break;
    if (o.seconds >= 0 && engine.time.unscaledTime + 1e-9 >= o.seconds) break;
  }
  return engine.exitCode;
}

}  // namespace airside
