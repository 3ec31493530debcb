// The rotation built from the remote sub-game order, and the remote reads at start-up.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "game/core/game_manager.h"
#include "game/core/remote_manager.h"
#include "game/core/sub_game.h"

using namespace airside;
using namespace airside::game;

namespace {

// Checks how a comma-separated text becomes the rotation of sub-games and how RemoteManager passes
// it to GameManager. In this default list each name carries its own index, so "2,0,5" has to give
// T2, T0, T5 and a wrong pick is easy to spot. The parsing tests call the static builders
// directly. The others create both managers, fill in the default list and then call Init(), which
// leaves the finished rotation in the GameManager.
Mirel::Data::SubGamesList DefaultOfEight() {
  Mirel::Data::SubGamesList list;
  for (int i = 0; i < 8; ++i) list.all.push_back("T" + std::to_string(i));
  return list;
}

TEST(RemoteSequenceTest, PiecesPickEntriesOfTheDefaultRotation) {
  Engine engine;
  struct Case { const char* text; std::vector<std::string> rotation; };
  // Repeated entries are kept, a single entry is enough, and spaces around a number are ignored.
  for (const Case& c : {Case{"2,0,5", {"T2", "T0", "T5"}}, Case{"3,3,1", {"T3", "T3", "T1"}},
                        Case{"7", {"T7"}}, Case{" 4 , 6", {"T4", "T6"}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RemoteManager::BuildSequence(c.text, DefaultOfEight()).all, c.rotation);
  }
}

TEST(RemoteSequenceTest, EmptyOrBadSequenceFallsBackToTheDefaultRotation) {
  Engine engine;
  // One bad piece discards the whole text: "2,,5" plays all eight entries, not T2 and T5. Valid
  // indices run from 0 to 7, so 8 is the first one too high.
  for (const char* text : {"", "error", "8", "-1", "2,,5", "2,0,", "a", "2;5", "1.5", "99999999999"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_EQ(RemoteManager::BuildSequence(text, DefaultOfEight()).all, DefaultOfEight().all);
    // Only a text that is present but unusable has to be reported; an empty one simply means that
    // no order was given.
    if (*text) EXPECT_TRUE(log.Contains("playing the default rotation"));
  }
}

TEST(RemoteSequenceTest, ARepeatedEntryAdvancesItsOwnLevelOncePerCycle) {
  // "3,3,1": game levels 1 and 2 both play T3 at its level 1; levels 4 and 5 at its level 2.
  Mirel::Data::SubGamesList rotation = RemoteManager::BuildSequence("3,3,1", DefaultOfEight());
  // The cycle length counts repeats, so it is 3 here although only two different sub-games are
  // played.
  int k = int(rotation.all.size());
  struct Case { int level; const char* subGame; int own; };
  // Level 5 is the second entry of the second cycle: (5 - 1) % 3 is 1, which picks T3, and (5 - 1)
  // / 3 + 1 is 2, its own level.
  for (Case c : {Case{1, "T3", 1}, Case{2, "T3", 1}, Case{3, "T1", 1}, Case{4, "T3", 2}, Case{5, "T3", 2}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(rotation.LoopLevelByIndex(c.level), c.subGame);
    EXPECT_EQ(SubGame::OwnLevel(c.level, k), c.own);
  }
  // "2,0,5": level 4 plays template 2 again, at its own level 2.
  rotation = RemoteManager::BuildSequence("2,0,5", DefaultOfEight());
  EXPECT_EQ(rotation.LoopLevelByIndex(4), "T2");
  EXPECT_EQ(SubGame::OwnLevel(4, 3), 2);
}

TEST(RemoteManagerTest, InitReadsEveryKeyAndHandsTheRotationToTheGameManager) {
  Engine engine;
  LogCapture log;
  auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  auto* remote = GameObject::Create("RemoteManager")->AddComponent<RemoteManager>();
  remote->defaultSubGame = DefaultOfEight();
  remote->Init();
  // Without a remote service the shipped defaults ("Mirel/RemoteData") answer.
  for (const char* key : {"landing_on_off", "subgame_sequence", "offer_interval", "watchandget_interval",
                          "xpromo_on_off", "jackpot_on_off", "skip_lvl_on_off", "commuters_key_on_off",
                          "radial_on_off", "pin_move_duration"})
    EXPECT_TRUE(log.Contains(key)) << key;
  // The first and last keys of the list must also be read in that order.
  EXPECT_LT(log.IndexOf("landing_on_off"), log.IndexOf("pin_move_duration"));
  EXPECT_EQ(remote->remote_jackpot_on_off, 1);
  EXPECT_FLOAT_EQ(remote->remote_pin_move_duration, 1.5f);
  EXPECT_EQ(gm->subgames.all, DefaultOfEight().all);
  // Checked without a single engine step, so Init() has to finish its work before it returns.
  EXPECT_EQ(remote->GetStatus(), SingletonBase::Status::ready);
}

TEST(RemoteManagerTest, WithoutUseNoKeyIsReadAndTheEditorValuesStay) {
  Engine engine;
  LogCapture log;
  auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  auto* remote = GameObject::Create("RemoteManager")->AddComponent<RemoteManager>();
  remote->use = false;
  remote->remote_subGameSequence = "1,0";
  // 7 differs from the shipped value of 1, so a read that should not happen would show.
  remote->remote_jackpot_on_off = 7;
  remote->defaultSubGame = DefaultOfEight();
  remote->Init();
  EXPECT_FALSE(log.Contains("jackpot_on_off"));
  EXPECT_EQ(remote->remote_jackpot_on_off, 7);
  // Only the reading of keys is skipped; the sequence set by hand is still turned into a rotation.
  EXPECT_EQ(gm->subgames.all, (std::vector<std::string>{"T1", "T0"}));
}

TEST(LaunchSequenceTest, NamesAndIndicesPickEntriesAndABadPiecePlaysTheDefault) {
  Engine engine;
  struct Case {
    const char* text;
    std::vector<std::string> rotation;  // empty: the default rotation, with a log line
  };
  // Names and indices may be mixed in one text. Names must match exactly, so "t3" is refused, and
  // one bad piece such as the empty one after "T3," again gives the whole default.
  for (const Case& c : {Case{"T3", {"T3"}}, Case{"T3,T1,T3", {"T3", "T1", "T3"}}, Case{"2, T7 ,0", {"T2", "T7", "T0"}},
                        Case{"T9", {}}, Case{"t3", {}}, Case{"T3,", {}}, Case{"T3;T1", {}}, Case{"8", {}}}) {
    SCOPED_TRACE(c.text);
    // A capture for each case, so that a line logged by an earlier case cannot satisfy the check
    // below.
    LogCapture log;
    auto rotation = RemoteManager::BuildLaunchSequence(c.text, DefaultOfEight()).all;
    if (c.rotation.empty()) {
      EXPECT_EQ(rotation, DefaultOfEight().all);
      EXPECT_TRUE(log.Contains("game.sequence")) << "the bad piece is reported against the setting";
    } else {
      EXPECT_EQ(rotation, c.rotation);
    }
  }
}

TEST(LaunchSequenceTest, TheSettingWinsOverTheRemoteSequence) {
  Engine engine;
  auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  auto* remote = GameObject::Create("RemoteManager")->AddComponent<RemoteManager>();
  remote->use = false;
  remote->remote_subGameSequence = "1,0";
  remote->defaultSubGame = DefaultOfEight();
  // Set before Init(), which reads it. Both sequences are valid, so getting T5, T2 and not T1, T0
  // shows which one takes precedence.
  Settings::Set(RemoteManager::kSequenceSetting, "T5,2");
  remote->Init();
  EXPECT_EQ(gm->subgames.all, (std::vector<std::string>{"T5", "T2"}));
}

}  // namespace
