// The autoplayer plays the real game scene through touches and reports what the player record says.
#include "game/bot/auto_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "game/content/game_scenes.h"
#include "game/games/common/bot_strategy.h"
#include "game/core/data_manager.h"
#include "game/core/loader.h"
#include "game/meta/room_rules.h"
#include "game/ui/room_development.h"
#include "tests/game/core/temp_data_dir.h"

namespace airside::game::test {
namespace {

struct AutoPlayRun {
  test_support::TempDataDir dir;
  Engine engine;
  std::vector<std::string> lines;

  AutoPlayer& Run(int levels, uint64_t seed, bool strategies, int maxFrames = 60 * 600) {
    dir.Use();
    Settings::Set("autoplay.strategies", strategies ? "on" : "off");
    engine.log.stderrEnabled = false;
    RegisterGameScenes();
    SceneManager::LoadScene(0);
    AutoPlayer& bot = AutoPlayer::Start(levels, seed, [this](const std::string& l) { lines.push_back(l); });
    for (int i = 0; i < maxFrames && !engine.quitRequested; ++i) engine.Step(1 / 60.f);
    return bot;
  }
  // The game scene up and loaded, playing only `game`, with a watchdog of `watchdogSeconds`. The bot comes in
  // after this, so that a slow start-up (a sanitizer build) cannot use up the watchdog's time before the level.
  bool StartOnTheLoadedGame(const char* game, int watchdogSeconds) {
    dir.Use();
    Settings::Set("game.sequence", game);
    Settings::Set("autoplay.watchdog_seconds", std::to_string(watchdogSeconds));
    engine.log.stderrEnabled = false;
    RegisterGameScenes();
    SceneManager::LoadScene(0);
    return engine.StepUntil([] {
      Loader* loader = GameObject::FindObjectOfType<Loader>();
      return loader && loader->finished;
    }, 60 * 60);
  }
  int Lines(const std::string& fragment) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(fragment) != std::string::npos;
    return n;
  }
};

// Without the mini-games' strategies every level takes a fallback: the skip video (a win) or a loss, with
// second chances on the way, so both ends of the panel flow are played.
TEST(AutoPlayerTest, PlaysTheLevelsAndTheSummaryAgreesWithThePlayerFile) {
  AutoPlayRun run;
  AutoPlayer& bot = run.Run(5, 11, false);
  ASSERT_TRUE(run.engine.quitRequested);
  const AutoPlayerReport& r = bot.report();
  EXPECT_EQ(r.levels, 5);
  EXPECT_EQ(r.wins + r.losses, 5);
  EXPECT_GT(r.wins, 0);
  EXPECT_GT(r.losses, 0);
  EXPECT_EQ(r.errors, 0);
  EXPECT_FALSE(r.stuck);
  EXPECT_EQ(run.engine.exitCode, 0);
  EXPECT_EQ(run.Lines("[autoplay] level "), 5);
  EXPECT_EQ(run.Lines("[autoplay] summary"), 1);
  EXPECT_EQ(r.storedLevel, 1 + r.wins);
  std::string file = run.dir.Read("playerData.json");
  EXPECT_NE(file.find("\"level\":" + std::to_string(r.storedLevel)), std::string::npos) << file;
  EXPECT_NE(file.find("\"gold\":" + std::to_string(r.gold)), std::string::npos) << file;
}

// Three banked keys open the chests at the first win; the bot spends them (and the video keys), buys and
// takes offers; what it reports is what the player file keeps, and a new launch shows those items.
TEST(AutoPlayerTest, SpendsKeysOnChestsAndTheNextLaunchShowsTheRoomItOwns) {
  std::vector<std::string> owned;
  {
    AutoPlayRun run;
    run.dir.Write("playerData.json", R"({"level":1,"gold":300,"keyCount":3,"roomItems":["5"]})");
    AutoPlayer& bot = run.Run(3, 4, true);
    ASSERT_TRUE(run.engine.quitRequested);
    const AutoPlayerReport& r = bot.report();
    EXPECT_EQ(r.errors, 0);
    EXPECT_GE(r.chestsOpened, 3);
    EXPECT_EQ(run.Lines("[autoplay] chests"), 1) << "one run of chests, left once";
    EXPECT_GT(r.roomItems, 1);
    DataManager* data = DataManager::Instance();
    ASSERT_NE(data, nullptr);
    owned = data->GetOpenedRoomItems();
    EXPECT_EQ(int(owned.size()), r.roomItems);
    EXPECT_EQ(data->GetKeyCount(), 0);
    std::string file = run.dir.Read("playerData.json");
    EXPECT_NE(file.find("\"gold\":" + std::to_string(r.gold)), std::string::npos) << file;

    // The same data folder, launched again.
    Engine again;
    run.dir.Use();
    again.log.stderrEnabled = false;
    RegisterGameScenes();
    SceneManager::LoadScene(0);
    ASSERT_TRUE(again.StepUntil([] {
      Loader* loader = GameObject::FindObjectOfType<Loader>();
      return loader && loader->finished;
    }, 60 * 60));
    RoomDevelopmentLevel* room = RoomDevelopmentLevel::current();
    ASSERT_NE(room, nullptr);
    for (int i = 0; i < room::kItemCount; ++i) {
      bool stored = std::find(owned.begin(), owned.end(), std::to_string(i)) != owned.end();
      EXPECT_EQ(room->Item(i)->gameObject()->activeSelf(), stored) << room::Catalog()[size_t(i)].name;
    }
  }
}

// A level nobody can play whose frames crawl (as when each frame blocks on something): after the watchdog's
// wall seconds without progress the run prints where the flow stands and ends as stuck.
TEST(AutoPlayerTest, TheWatchdogPrintsTheFlowOfALevelThatCannotProgressAndEndsStuck) {
  struct Frozen : BotStrategy {
    void Tick(SubGame&, BotTouch&, RandomSource&) override {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  AutoPlayRun run;
  ASSERT_TRUE(run.StartOnTheLoadedGame("TicketControlGame", 1));
  AutoPlayer& bot = AutoPlayer::Start(3, 5, [&](const std::string& l) { run.lines.push_back(l); });
  BotStrategies::Register("TicketControlGame", [] { return std::make_unique<Frozen>(); });
  for (int i = 0; i < 60 * 600 && !run.engine.quitRequested; ++i) run.engine.Step(1 / 60.f);

  ASSERT_TRUE(run.engine.quitRequested);
  EXPECT_TRUE(bot.report().stuck);
  EXPECT_EQ(run.engine.exitCode, AutoPlayer::kStuckStatus);
  EXPECT_LT(run.engine.time.unscaledTime, 100) << "the wall clock, not the game clock, ended it";
  auto has = [&](const std::string& fragment) { return run.Lines("[autoplay] watchdog: " + fragment) == 1; };
  EXPECT_TRUE(has("no progress for 1.0 s of wall time; the flow:"));
  EXPECT_TRUE(has("bot: playing, 0 of 3 levels done, level 1 (TicketControlGame)"));
  EXPECT_TRUE(has("scene: Game (build index 1), frame "));
  EXPECT_TRUE(has("managers: "));
  EXPECT_TRUE(has("game manager: play"));
  EXPECT_TRUE(has("sub-game: TicketControlGame, level 1 (its own 1), state play"));
  EXPECT_TRUE(has("panels shown: InGamePanel"));
  EXPECT_TRUE(has("routines: "));
  EXPECT_TRUE(has("delayed calls: "));
  EXPECT_TRUE(has("answer waits: 0"));
  EXPECT_TRUE(has("open transfers: none"));
  ASSERT_FALSE(run.lines.empty());
  EXPECT_NE(run.lines.back().find("[autoplay] summary | levels 0"), std::string::npos);
  EXPECT_NE(run.lines.back().find("| STUCK"), std::string::npos);
}

// Drawn frames that crawl (a software rasteriser, a loaded machine) while the bot holds its finger are a slow
// run, not a stuck one: the wall limit waits for the game clock to run as long, then ends it the same way.
TEST(AutoPlayerTest, SlowDrawnFramesGetTheWatchdogsTimeInGameTimeToo) {
  // Crawls once the level is being played (the way there has pauses of its own longer than the limit).
  struct SlowScreen : Renderer {
    const double* playing;
    explicit SlowScreen(const double* t) : playing(t) {}
    void Render(RenderFrame&) override {
      if (*playing >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    bool isGpu() const override { return true; }
  };
  struct Holding : BotStrategy {
    double* firstTick;
    explicit Holding(double* t) : firstTick(t) {}
    void Tick(SubGame&, BotTouch&, RandomSource&) override {
      if (*firstTick < 0) *firstTick = Time::unscaledTime();
    }
  };
  double firstTick = -1;  // game time of the bot's first look at the level
  AutoPlayRun run;
  ASSERT_TRUE(run.StartOnTheLoadedGame("TicketControlGame", 1));
  AutoPlayer& bot = AutoPlayer::Start(3, 5, [&](const std::string& l) { run.lines.push_back(l); });
  BotStrategies::Register("TicketControlGame", [&] { return std::make_unique<Holding>(&firstTick); });
  RenderSystem::Current().SetRenderer(std::make_unique<SlowScreen>(&firstTick));
  for (int i = 0; i < 60 * 60 && !run.engine.quitRequested; ++i) run.engine.Step(1 / 60.f);

  ASSERT_TRUE(run.engine.quitRequested);
  EXPECT_TRUE(bot.report().stuck);
  ASSERT_GE(firstTick, 0) << "the level was never played: " << ::testing::PrintToString(run.lines);
  // At 60 ms a frame one second of wall time is about a quarter of a second of play; the bot last acted
  // (pressing play) a little before its first look at the level.
  EXPECT_GE(Time::unscaledTime() - firstTick, 0.5) << "ended on the wall clock alone";
  EXPECT_EQ(run.Lines("[autoplay] watchdog: no progress for 1.0 s of wall time; the flow:"), 1);
}

TEST(AutoPlayerTest, ReportsBeingStuckWhenNothingCanBePlayed) {
  test_support::TempDataDir dir;
  Engine engine;
  dir.Use();
  std::vector<std::string> lines;
  AutoPlayer& bot = AutoPlayer::Start(2, 1, [&](const std::string& l) { lines.push_back(l); });
  engine.StepSeconds(float(AutoPlayer::kStuckSeconds) + 1);
  EXPECT_TRUE(engine.quitRequested);
  EXPECT_TRUE(bot.report().stuck);
  EXPECT_EQ(engine.exitCode, 3);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("STUCK"), std::string::npos);
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "[autoplay] watchdog: no progress for 120.0 s of game time; the flow:"), 1);
}

}  // namespace
}  // namespace airside::game::test
