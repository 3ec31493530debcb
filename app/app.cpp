#include "app/app.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "demo/gallery_scene.h"
#include "app/window_loop.h"
#include "game/bot/auto_player.h"
#include "game/content/game_scenes.h"

namespace airside {

int RunApp(const AppOptions& o) {
  Engine engine;
  engine.headless = o.headless;
  engine.settings = o.settings;
  if (o.offline) engine.settings["offline"] = "1";
  if (!o.dataDir.empty()) engine.settings["data.dir"] = o.dataDir;
  // A window defaults to 540 x 960 logical pixels; headless keeps the 1080 x 1920 reference screen.
  engine.screen.width = o.screenWidth ? o.screenWidth : (o.headless ? 1080 : 540);
  engine.screen.height = o.screenHeight ? o.screenHeight : (o.headless ? 1920 : 960);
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
  RegisterGalleryScene();
  int start = 0;
  if (!o.scene.empty()) {
    start = SceneManager::BuildIndexOf(o.scene);
    if (start < 0) {
      std::fprintf(stderr, "airside: unknown scene '%s'\n", o.scene.c_str());
      return 2;
    }
  }
  SceneManager::LoadScene(start);
  if (o.autoplay > 0) game::AutoPlayer::Start(o.autoplay, o.seed ? *o.seed : 1);

  if (!o.headless) return RunWindowLoop(engine, o);
  if (!o.screenshot.empty()) return RunHeadlessScreenshot(engine, o);
  return RunHeadlessLoop(engine, o);
}

}  // namespace airside
