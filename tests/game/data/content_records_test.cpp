// Content records: the looping rule, the readers' checks, and the shipped content.
#include <gtest/gtest.h>

#include "engine/content/resources.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/sub_game.h"
#include "game/content/default_rotation.h"
#include "game/data/colors.h"
#include "game/data/level_list.h"
#include "game/data/match3_level_list.h"
#include "game/data/monetization_settings.h"

using namespace airside;
using namespace Mirel::Data;

namespace {

TEST(LoopingTest, LevelNPlaysElementNMinusOneModSize) {
  Match3LevelList list{{10, 20, 30}};
  struct Case { int level; int value; };
  // The remainder is taken so that it never goes negative. Level 7 gives 6 mod 3 = 0, so 10. Level
  // 0 gives -1 mod 3 = 2, so 30, and level -2 gives -3 mod 3 = 0, so 10.
  for (Case c : {Case{1, 10}, Case{2, 20}, Case{3, 30}, Case{4, 10}, Case{7, 10}, Case{0, 30}, Case{-2, 10}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(list.LoopIntByIndex(c.level), c.value);
  }
  LevelList levels{{{"a", "A"}, {"b", "B"}}};
  // The loop counts levels from 1: (3 - 1) % 2 = 0 is "a". GetLevelAtIndex on the next line counts
  // from 0, so 1 is "b".
  EXPECT_EQ(levels.LoopLevelByIndex(3).ID, "a");
  EXPECT_EQ(levels.GetLevelAtIndex(1).ID, "b");
}

TEST(LoopingTest, MatchThreeLoopLogsTheIndex) {
  Engine engine;
  LogCapture log;
  // Level 21 on a list of 20 wraps to (21 - 1) % 20 = 0, and it is this wrapped index that is
  // logged, not the level passed in.
  Match3LevelList{std::vector<int>(20, 1)}.LoopIntByIndex(21);
  EXPECT_TRUE(log.Contains("LOOPINTBYINDEX --->  0"));
}

TEST(ContentReaderTest, RejectsRecordsTheGameCannotPlay) {
  struct Case { const char* what; const char* json; bool ok; };
  std::string error;
  // Each kind has an accepted record beside broken ones. Levels need a non-empty array whose
  // entries have a template. Colours may be hex text with six or eight digits, or arrays of three
  // or four numbers. Numbers must have the right type: 1.5 is no level and "3" in quotes is no
  // frequency.
  for (Case c : {Case{"levels", R"({"all":[{"ID":"x","template":"T"}]})", true},
                 Case{"levels", R"({"all":[]})", false}, Case{"levels", R"({"all":[{"ID":"x"}]})", false},
                 Case{"levels", R"({"all":"T"})", false}, Case{"levels", "not json", false},
                 Case{"colors", R"({"all":[{"background":"#102030","player":[1,0,0],"ground":[0,1,0,0.5],
                                          "obstacle":"#FFFFFF80","safe":"#000000"}]})", true},
                 Case{"colors", R"({"all":[{"background":"#10203"}]})", false},
                 Case{"colors", R"({"all":[{"background":"red","player":[1,0,0],"ground":[0,1,0],
                                          "obstacle":[0,0,1],"safe":[1,1,1]}]})", false},
                 Case{"match3", R"({"list":[3,1,2]})", true}, Case{"match3", R"({"list":[1.5]})", false},
                 Case{"monetization", R"({"adsFrequency":3})", true},
                 Case{"monetization", R"({"adsFrequency":"3"})", false}}) {
    SCOPED_TRACE(std::string(c.what) + " " + c.json);
    // The string is shared by the cases, so a message left from a rejected record would make the
    // next accepted one look wrong.
    error.clear();
    // Any name other than the first three falls through to the monetization reader, so a misspelt
    // kind in the table would test the wrong reader.
    bool ok = std::string(c.what) == "levels"   ? LevelList::FromJson(c.json, error).has_value()
              : std::string(c.what) == "colors" ? Colors::FromJson(c.json, error).has_value()
              : std::string(c.what) == "match3" ? Match3LevelList::FromJson(c.json, error).has_value()
                                                : MonetizationSettings::FromJson(c.json, error).has_value();
    EXPECT_EQ(ok, c.ok) << error;
    // A reader must leave a message exactly when it rejects the record.
    EXPECT_EQ(error.empty(), c.ok);
  }
  auto colors = Colors::FromJson(R"({"all":[{"background":"#FF000080","player":[0,0,1],"ground":[0,1,0],
                                            "obstacle":[0,0,1],"safe":[1,1,1]}]})", error);
  ASSERT_TRUE(colors);
  // The last two hex digits are the alpha: 80 is 128, so 128 / 255. The player colour below has
  // three components and gets an alpha of 1.
  EXPECT_EQ(colors->all[0].background, Color(1, 0, 0, 128 / 255.f));
  EXPECT_EQ(colors->all[0].player, Color(0, 0, 1, 1));
}

}  // namespace
