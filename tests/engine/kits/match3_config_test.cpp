// The kit's configuration and level files, and its lives and coins components.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/kits/match3/match3_config.h"
#include "engine/kits/match3/match3_level.h"
#include "engine/kits/match3/match3_purse.h"

using namespace airside;
using namespace airside::match3;

namespace {

// Feeds JSON text to the level and configuration parsers and checks that good values arrive in the
// right fields and that bad input comes back empty with a reason. The refused inputs form one
// table run through a single test body, where each row picks its parser and names a fragment of
// the expected error. The lives and coins components are then driven by direct calls: time reaches
// the lives through Tick, and money reaches the coins through three callbacks into a local purse.
// No test here steps the engine.
TEST(Match3ConfigTest, ReadsEveryField) {
  std::string error;
  // All six tiles are spelled out because a shorter list is refused. The colour bomb length of 6
  // also stays above the line length of 4, as a bomb that is too short for the line length is
  // refused too.
  auto c = GameConfiguration::FromJson(R"({
    "tiles": [{"name": "A", "color": "#FF0000", "shape": "star"}, {"name": "B", "color": "#00ff00", "shape": "square"},
              {"name": "C", "color": "#0000FF", "shape": "circle"}, {"name": "D", "color": "#FFFF00", "shape": "diamond"},
              {"name": "E", "color": "#00FFFF", "shape": "hexagon"}, {"name": "F", "color": "#FF00FF", "shape": "triangle"}],
    "swapSeconds": 0.2, "fallCellsPerSecond": 10, "clearSeconds": 0.25, "extraSecondsAfterContinue": 30,
    "hintAfterSeconds": 6, "boosters": {"lineLength": 4, "colorBombLength": 6, "areaBombs": false, "areaRadius": 2,
    "combine": false}, "lives": {"max": 3, "refillMinutes": 10}})",
                                       error);
  // ASSERT stops the test here, since the lines below dereference the optional. The parser's own
  // reason is printed if it refused.
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->tiles[0].shape, TileShape::Star);
  // The hex digits of this tile are in lower case, so this also shows that both cases are read. FF
  // in the green place is 255 / 255 = 1.
  EXPECT_FLOAT_EQ(c->tiles[1].color.g, 1);
  EXPECT_FLOAT_EQ(c->swapSeconds, 0.2f);
  EXPECT_FLOAT_EQ(c->extraSecondsAfterContinue, 30);
  EXPECT_EQ(c->boosters.colorBombLength, 6);
  EXPECT_FALSE(c->boosters.areaBombs);
  EXPECT_FALSE(c->boosters.combine);
  EXPECT_EQ(c->boosters.areaRadius, 2);
  EXPECT_EQ(c->maxLives, 3);
  // An empty object keeps every default.
  auto defaults = GameConfiguration::FromJson("{}", error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->tiles.size(), 6u);
}

// A board level or a configuration that is not one: refused, saying why.
enum class Kind { Level, Configuration };
// One row of the table: kind picks the parser, and the rest is the test's name, the text to parse
// and the reason to look for.
struct BadFile {
  Kind kind;
  // The reason is only a fragment of the message, matched with its exact letter case.
  std::string name, json, reason;
};
class Match3BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(Match3BadFileTest, IsRefusedWithTheReason) {
  std::string error;
  // The two parsers return optionals of different types, so each is reduced to a bool for the
  // conditional to have one type.
  bool read = GetParam().kind == Kind::Level ? LevelDescription::FromJson(GetParam().json, error).has_value()
                                             : GameConfiguration::FromJson(GetParam().json, error).has_value();
  EXPECT_FALSE(read);
  // A file refused for some other reason fails here, so each row proves its own check and not just
  // any refusal.
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The valid remainder of a level, without its braces. Rows join it to their own opening so that
// only the field under test is wrong. It is a std::string because two plain literals cannot be
// joined with +.
const std::string kGoodRows = R"("layout":["ooooo","ooooo","ooooo"],"goals":[{"score":10}],"stars":[1,2,3])";

// Each row should trip just the check it names. The tile rows pad their list with empty objects to
// reach six, so the count check passes and the bad first tile is what gets reported. Large numbers
// test the range and not the syntax: 1e300 is valid JSON but beyond a float, whose limit is about
// 3.4e38, and 1e10 is beyond a 32-bit int, whose limit is 2147483647. ShortBomb gives no
// lineLength, so its bomb length of 4 is judged against the default.
INSTANTIATE_TEST_SUITE_P(
    Files, Match3BadFileTest,
    ::testing::Values(BadFile{Kind::Level, "NotJson", "{\"colors\":", "not a JSON object"},
                      BadFile{Kind::Level, "NoLimit", "{\"colors\":5," + kGoodRows + "}", "either"},
                      BadFile{Kind::Level, "BothLimits", "{\"moves\":5,\"seconds\":3," + kGoodRows + "}", "either"},
                      BadFile{Kind::Level, "EndlessSeconds", "{\"seconds\":1e300," + kGoodRows + "}", "seconds"},
                      BadFile{Kind::Level, "FourColours", "{\"colors\":4,\"moves\":5," + kGoodRows + "}", "5 or 6"},
                      BadFile{Kind::Level, "TooWide", R"({"moves":5,"layout":["oooooooooo"],"goals":[{"score":1}],"stars":[1,2,3]})",
                                   "1 to 9"},
                      BadFile{Kind::Level, "Ragged", R"({"moves":5,"layout":["oooo","ooooo","ooooo"],"goals":[{"score":1}],"stars":[1,2,3]})",
                                   "as long"},
                      BadFile{Kind::Level, "UnknownCell", R"({"moves":5,"layout":["ooxoo","ooooo","ooooo"],"goals":[{"score":1}],"stars":[1,2,3]})",
                                   "unknown layout cell"},
                      BadFile{Kind::Level, "IceGoalWithoutIce", R"({"moves":5,"layout":["ooooo","ooooo","ooooo"],"goals":[{"ice":true}],"stars":[1,2,3]})",
                                   "needs ice"},
                      BadFile{Kind::Level, "CollectOtherColour", R"({"moves":5,"layout":["ooooo","ooooo","ooooo"],"goals":[{"collect":5,"count":3}],"stars":[1,2,3]})",
                                   "colour of the level"},
                      BadFile{Kind::Level, "FallingStars", R"({"moves":5,"layout":["ooooo","ooooo","ooooo"],"goals":[{"score":1}],"stars":[3,2,1]})",
                                   "rising"},
                      BadFile{Kind::Configuration, "NotJson", "[1,", "not a JSON object"},
                      BadFile{Kind::Configuration, "FewTiles", R"({"tiles": [{"name":"A","color":"#000000","shape":"star"}]})", "six"},
                      BadFile{Kind::Configuration, "BadColour", R"({"tiles": [{"name":"A","color":"red","shape":"star"},{},{},{},{},{}]})",
                                "#RRGGBB"},
                      BadFile{Kind::Configuration, "UnknownShape",
                                R"({"tiles": [{"name":"A","color":"#000000","shape":"blob"},{},{},{},{},{}]})",
                                "unknown tile shape"},
                      BadFile{Kind::Configuration, "NegativeSpeed", R"({"fallCellsPerSecond": -3})", "above 0"},
                      BadFile{Kind::Configuration, "WrongType", R"({"boosters": {"combine": "yes"}})", "type"},
                      BadFile{Kind::Configuration, "ShortBomb", R"({"boosters": {"colorBombLength": 4}})", "lineLength"},
                      BadFile{Kind::Configuration, "NoLives", R"({"lives": {"max": 0, "refillMinutes": 5}})", "lives"},
                      BadFile{Kind::Configuration, "NegativeLives", R"({"lives": {"max": -3, "refillMinutes": 5}})", "lives"},
                      BadFile{Kind::Configuration, "LineBeyondWholeNumbers", R"({"boosters": {"lineLength": 1e10}})",
                              "whole number"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
      // Test names within a suite must be unique, and NotJson occurs for both kinds, so the kind
      // goes in front. Names may hold only letters, digits and underscores.
      return std::string(info.param.kind == Kind::Level ? "Level" : "Configuration") + info.param.name;
    });

TEST(Match3LivesTest, FailedBoardsCostLivesThatComeBackOverTime) {
  Engine engine;
  auto* lives = GameObject::Create("Kit")->AddComponent<Match3Lives>();
  lives->maxLives = 3;
  lives->refillSeconds = 60;
  // Comes after maxLives is set, as it fills up to that number: three losses then succeed and the
  // fourth does not.
  lives->RefillAll();
  EXPECT_TRUE(lives->LoseLife());
  EXPECT_TRUE(lives->LoseLife());
  EXPECT_TRUE(lives->LoseLife());
  // With no life left the call reports false and the count stays at 0 instead of going negative.
  EXPECT_FALSE(lives->LoseLife());
  EXPECT_EQ(lives->lives(), 0);
  lives->Tick(59);
  EXPECT_EQ(lives->lives(), 0);
  // 59 of the 60 seconds have passed, so one is left.
  EXPECT_NEAR(lives->untilNextLife(), 1, 1e-3f);
  lives->Tick(62);  // two refills in one long pause
  // The waiting time carries over between ticks: 59 + 62 = 121 seconds, which holds two full
  // refills of 60.
  EXPECT_EQ(lives->lives(), 2);
  lives->Tick(600);
  // 600 seconds would be enough for ten lives, but the count stops at maxLives.
  EXPECT_EQ(lives->lives(), 3);
  // Nothing is counting down once the lives are full, so the time is exactly 0.
  EXPECT_EQ(lives->untilNextLife(), 0);
}

TEST(Match3CoinsTest, CoinsMoveThroughTheHostsEconomy) {
  Engine engine;
  auto* coins = GameObject::Create("Kit")->AddComponent<Match3Coins>();
  EXPECT_FALSE(coins->Spend(1)) << "no economy connected: nothing to spend";
  int purse = 10;
  coins->balance = [&] { return purse; };
  coins->award = [&](int n) { purse += n; };
  // A refused purchase must leave the purse as it was, so the amount is checked before anything is
  // taken.
  coins->spend = [&](int n) {
    if (n > purse) return false;
    purse -= n;
    return true;
  };
  coins->Award(5);
  EXPECT_EQ(coins->Balance(), 15);
  EXPECT_FALSE(coins->Spend(20));
  EXPECT_TRUE(coins->Spend(15));
  // The host's callback alone would accept this: -1 is not more than 0, so it would take -1 away
  // and leave 1 in the purse. The component has to refuse negative amounts before it calls the
  // host, and the purse still at 0 shows that it did.
  EXPECT_FALSE(coins->Spend(-1));
  EXPECT_EQ(purse, 0);
}

}  // namespace
