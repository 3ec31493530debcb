// The match-three sub-game: which board level plays for the player's own match-three level, the camera and
// the start tap, the board's end handed to the flow (a win advances the match-three level, a loss keeps it),
// a continue reopening the board with its moves or time, haptics, and a level file that cannot be read.
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/kits/match3/match3_scene_controller.h"
#include "game/games/passenger/puzzle_match/puzzle_match_level.h"
#include "game/games/passenger/puzzle_match/puzzle_match_manager.h"
#include "game/games/passenger/puzzle_match/puzzle_match_strategy.h"
#include "game/games/passenger/puzzle_match/puzzle_match_templates.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

// Four minutes at 60 frames a second, 14400 frames, as the limit for playing out one board.
constexpr int kMaxFrames = 60 * 240;

// Holds the manager and the board it currently shows. The board pointer is valid for one spawn, so
// Start and Respawn both fetch it anew, and a test that reloads the level goes through them.
class PuzzleMatchTest : public test::MiniGameTest {
 protected:
  PuzzleMatchTest() : MiniGameTest({"PuzzleMatchManager"}) { RegisterPuzzleMatchTemplates(); }

  PuzzleMatchManager* Start(int storedMatchLevel = 0) {
    // Stored before the load, because the load picks the board from this value. With 0 the
    // player's data stays as it is, which is the case of a fresh player.
    if (storedMatchLevel > 0) data->SetMatch3Level(storedMatchLevel);
    game = Load<PuzzleMatchManager>(1);
    EXPECT_NE(game, nullptr);
    board = game ? game->Board() : nullptr;
    EXPECT_NE(board, nullptr);
    return game;
  }
  // Respawns the board with another level list, as content would hand it.
  void Respawn(std::vector<int> list) {
    game->match3LevelLists = {Mirel::Data::Match3LevelList{std::move(list)}};
    // Loads the level again, so that the board is chosen from the new list and the stored level at
    // this moment.
    game->LoadLevel(1, 1);
    engine.StepFrames(2);
    board = game->Board();
  }
  // A board ends in a win or in the offer of a second chance, so either line stops the run.
  bool Ended() const { return log.Count("---> Win") + log.Count("---> Check Continue") > 0; }
  bool PlayWith(float mistakes) {
    // Sets play directly and so skips the tap that would normally start it. The return value is
    // false when the frames run out first.
    game->state = SubGame::State::play;
    test::StrategyRun run(mistakes);
    return run.Play(engine, MakePuzzleMatchStrategy(), *game, [&] { return Ended(); }, kMaxFrames);
  }

  PuzzleMatchManager* game = nullptr;
  match3::Match3SceneController* board = nullptr;
};

TEST_F(PuzzleMatchTest, FreshPlayerPlaysTheFirstEntryAndTheStoredLevelBecomesOne) {
  // Makes sure that nothing is stored yet, as the change from 0 to 1 is the point of this test.
  ASSERT_EQ(data->GetMatch3Level(), 0);
  Start();
  EXPECT_EQ(data->GetMatch3Level(), 1);
  EXPECT_EQ(game->levelToLoad, game->match3LevelLists[0].list[0]);
  EXPECT_EQ(game->levelListIndex, game->listIndex);
  EXPECT_TRUE(log.Contains("LOOPINTBYINDEX --->  0"));
  EXPECT_TRUE(log.Contains("--------------------------------> 1"));
  EXPECT_TRUE(mainCamera->orthographic);
  // The game waits for the first tap although the board itself is already playable; the two states
  // are separate.
  EXPECT_EQ(game->state, SubGame::State::pause);
  EXPECT_TRUE(board->board().playing());
  EXPECT_EQ(game->displayName, "Puzzle Match");
}

// A stored match-three level and the list index it should select.
struct LoopCase {
  int stored;
  size_t entry;
};
class PuzzleMatchLoopTest : public PuzzleMatchTest, public ::testing::WithParamInterface<LoopCase> {};

// With twenty entries the index is (stored - 1) modulo 20: 20 gives 19, 21 wraps to 0 and 40 gives
// 19 again.
TEST_P(PuzzleMatchLoopTest, StoredLevelLoopsThroughTheList) {
  Start();
  std::vector<int> twenty;
  // Fills the list with 1 and 2 in turn. The first and last entries then become 3 and 4, which
  // occur nowhere else, so landing on a neighbouring entry shows up.
  for (int i = 0; i < 20; ++i) twenty.push_back(i % 2 ? 2 : 1);
  twenty[0] = 3;
  twenty[19] = 4;
  data->SetMatch3Level(GetParam().stored);
  Respawn(twenty);
  EXPECT_EQ(game->levelToLoad, twenty[GetParam().entry]);
  // Wrapping affects the choice of board and leaves the stored level as it was.
  EXPECT_EQ(data->GetMatch3Level(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Entries, PuzzleMatchLoopTest,
                         ::testing::Values(LoopCase{1, 0}, LoopCase{20, 19}, LoopCase{21, 0}, LoopCase{40, 19}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                           return "Stored" + std::to_string(info.param.stored);
                         });

TEST_F(PuzzleMatchTest, FirstTapOutsideTheInterfaceStartsPlay) {
  Start();
  ASSERT_EQ(game->state, SubGame::State::pause);
  // A button over the middle of the board takes its own press: the game only names it.
  ui::Canvas* canvas = ui::Canvas::Create("TestCanvas", 50);
  ui::RectTransform* rect = ui::RectTransform::Create("HelpButton", canvas->rectTransform());
  // Large enough to cover cell (3, 3) in the middle, but not the corner cell (0, 0) that is tapped
  // later.
  rect->sizeDelta = {600, 800};
  rect->gameObject()->AddComponent<ui::Image>();
  rect->gameObject()->AddComponent<ui::Button>();
  engine.StepFrames(1);
  Tap(board->CellWorldPosition({3, 3}));
  EXPECT_EQ(game->state, SubGame::State::pause);
  EXPECT_TRUE(log.Contains("HelpButton"));
  // The full number of moves shows that the board did not act on the tap either.
  EXPECT_EQ(board->board().movesLeft(), board->board().level().moves);
  Tap(board->CellWorldPosition({0, 0}));
  EXPECT_EQ(game->state, SubGame::State::play);
}

TEST_F(PuzzleMatchTest, WonBoardWinsTheLevelAndAdvancesTheMatchLevel) {
  Start(1);
  ASSERT_TRUE(PlayWith(0));
  EXPECT_EQ(log.Count("---> Win"), 1);
  // Both counters move from 1 to 2: the match-three level and the player's general level.
  EXPECT_EQ(data->GetMatch3Level(), 2);
  EXPECT_EQ(data->GetLevel(), 2);
  ASSERT_TRUE(game->winFX);
  EXPECT_TRUE(game->winFX->activeInHierarchy());
  EXPECT_EQ(board->board().state(), match3::BoardState::Won);
  // Touches and matches were felt.
  EXPECT_GT(Haptic(HapticTypes::MediumImpact), 0);
  EXPECT_GT(Haptic(HapticTypes::LightImpact), 0);
  EXPECT_GT(Haptic(HapticTypes::HeavyImpact), 0);
  // The row above the board counts the goals down to done.
  PuzzleMatchLevel* level = PuzzleMatchLevel::current();
  ASSERT_NE(level, nullptr);
  // Every goal has to be shown as done, so a text row that lags behind the board fails here.
  for (size_t g = 0; g < board->board().level().goals.size(); ++g) EXPECT_EQ(level->goalText(g), "Done");
}

TEST_F(PuzzleMatchTest, LostBoardAsksForASecondChanceAndAContinueGrantsTheMoves) {
  Start(2);
  // Plays with mistakes until the moves are used up, which is asserted below through the board's
  // state.
  ASSERT_TRUE(PlayWith(1));
  EXPECT_EQ(log.Count("---> Check Continue"), 1);
  EXPECT_EQ(log.Count("---> Win"), 0);
  EXPECT_EQ(board->board().state(), match3::BoardState::OutOfMoves);
  EXPECT_EQ(data->GetMatch3Level(), 2);  // a loss keeps the stored value
  // The loss has already cost one life when the offer is made.
  EXPECT_EQ(game->livesSystem->lives(), game->livesSystem->maxLives - 1);
  game->Continue();  // the offer was taken and the video watched
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_TRUE(board->board().playing());
  // The board had no moves left, so the count after the continue is exactly the granted amount.
  EXPECT_EQ(board->board().movesLeft(), game->continueMovesAmount);
  // The text is refreshed by the level's update, so it is read after two frames.
  engine.StepFrames(2);
  EXPECT_EQ(PuzzleMatchLevel::current()->limitText(), std::to_string(game->continueMovesAmount));
}

TEST_F(PuzzleMatchTest, TimedBoardRunsOutAndAContinueRestartsTheClock) {
  Start();
  // This level is limited by time instead of moves, which the next line makes sure of.
  Respawn({8});
  ASSERT_FALSE(board->board().moveLimited());
  float seconds = board->board().timeLeft();
  // Two seconds pass in pause and must not be taken from the clock.
  game->state = SubGame::State::pause;
  engine.StepSeconds(2);
  EXPECT_FLOAT_EQ(board->board().timeLeft(), seconds) << "the clock waits for play";
  ASSERT_TRUE(PlayWith(1));
  EXPECT_EQ(board->board().state(), match3::BoardState::OutOfTime);
  EXPECT_EQ(log.Count("---> Check Continue"), 1);
  game->Continue();
  // Compared before another frame is stepped, so the clock still shows the full extra time.
  EXPECT_FLOAT_EQ(board->board().timeLeft(), game->gameConfig.extraSecondsAfterContinue);
  // One second of play then has to lower it, which proves that the clock runs again and was not
  // just refilled.
  engine.StepSeconds(1);
  EXPECT_LT(board->board().timeLeft(), game->gameConfig.extraSecondsAfterContinue);
}

TEST_F(PuzzleMatchTest, UnreadableLevelFilePlaysTheFirstOfTheList) {
  Start();
  int errors = engine.log.errorCount();
  // With level 1 stored this plays the readable first entry; storing 2 and respawning then selects
  // 999, which has no readable file.
  Respawn({1, 999});
  data->SetMatch3Level(2);
  Respawn({1, 999});
  // The requested level stays 999 even though another board is shown in its place.
  EXPECT_EQ(game->levelToLoad, 999);
  EXPECT_TRUE(log.Contains("Levels/999.json"));
  EXPECT_GT(engine.log.errorCount(), errors);
  // Reads level 1 separately, so the board can be compared with the whole level and not just its
  // number.
  auto first = match3::Match3SceneController::LoadLevelResource(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(board->board().level(), *first);
  EXPECT_TRUE(board->board().playing());
}

}  // namespace
