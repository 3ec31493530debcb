// Every mini-game module of the rotation is complete: its template makes a sub-game with a title, level
// records and palettes whose level templates exist, a bot strategy, and a row in the layout test. A new
// mini-game that forgets one of them fails here, by name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/resources.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/content/default_rotation.h"
#include "game/core/sub_game.h"
#include "game/data/monetization_settings.h"
#include "tests/game/games/layout_rows.h"

using namespace airside;
using namespace airside::game;

namespace {

// Runs the same completeness check once for each module that RotationModules() returns, so a
// module added there is tested without a new case here. SetUp registers the game content before
// the test body, which looks templates up by the module's name and builds one of them. The engine
// is a fixture member, so it is up before SetUp and outlives the body. Two plain tests with
// engines of their own check the rotation as a whole and that the monetisation settings load.
class RotationContractTest : public ::testing::TestWithParam<const MiniGameModule*> {
 protected:
  void SetUp() override { RegisterGameContent(); }
  Engine engine;
};

TEST_P(RotationContractTest, ModuleIsComplete) {
  const MiniGameModule& module = *GetParam();
  // Null and empty are both ruled out before the next line builds a std::string from the pointer,
  // which must not be null.
  ASSERT_TRUE(module.displayName && *module.displayName);
  EXPECT_NE(std::string(module.displayName), module.name) << "the title is for players, not the class name";
  ASSERT_TRUE(Templates::Exists(module.name));
  GameObject* copy = Templates::Instantiate(module.name);
  auto* sub = copy->GetComponent<SubGame>();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->displayName, module.displayName);
  ASSERT_TRUE(sub->levels && !sub->levels->all.empty());
  ASSERT_TRUE(sub->colors && !sub->colors->all.empty());
  for (const Mirel::Data::Level& level : sub->levels->all) EXPECT_TRUE(Templates::Exists(level.template_)) << level.ID;
  GameObject::DestroyImmediate(copy);

  // An ASSERT, because the next line calls through this pointer.
  ASSERT_NE(module.makeBotStrategy, nullptr);
  EXPECT_NE(module.makeBotStrategy(), nullptr);
  EXPECT_NE(test::FindLayoutRow(module.name), nullptr) << "add a row to tests/game/games/layout_rows.h";
}

INSTANTIATE_TEST_SUITE_P(Rotation, RotationContractTest, ::testing::ValuesIn(RotationModules()),
                         [](const ::testing::TestParamInfo<const MiniGameModule*>& info) {
                           // The module's name becomes part of the test's name, so it has to be
                           // unique and hold only characters that gtest accepts there.
                           return std::string(info.param->name);
                         });

TEST(RotationTest, NamesAreUniqueAndTheBotKnowsEveryEntry) {
  Engine engine;
  RegisterBotStrategies();
  std::set<std::string> names;
  for (const MiniGameModule* module : RotationModules()) {
    // insert() gives false in second when the name is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(names.insert(module->name).second) << module->name << " twice in the rotation";
    EXPECT_TRUE(BotStrategies::Has(module->name)) << module->name;
    EXPECT_EQ(FindModule(module->name), module);
  }
  EXPECT_EQ(FindModule("NoSuchGame"), nullptr);
  EXPECT_EQ(DefaultSubGamesList().all.size(), RotationModules().size());
}

TEST(ShippedContentTest, MonetisationSettingsLoad) {
  Engine engine;
  RegisterGameContent();
  EXPECT_TRUE(Resources::Load<Mirel::Data::MonetizationSettings>("_data/monetization_settings"));
}

}  // namespace
