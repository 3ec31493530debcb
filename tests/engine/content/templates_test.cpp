// Named templates: copies are named "<name>(Clone)", placed and parented before the builder fills them,
// and wake only once complete.
#include "engine/content/templates.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace airside;

namespace {

// Registers a template whose builder adds a LevelRoot and then a Seat child, and checks the copies
// made from it. LevelRoot notes in Awake how often it woke and which Seat it found, so the tests
// can tell whether waking waited for the builder to finish. Other tests cover placement under a
// parent, a copy made under an inactive parent, an unknown name, and the registry's lifetime.
// Registration has to come before Instantiate, which SetUp takes care of.
struct Seat : Component {};

// Looks for a child's component when it wakes, as a level component finds its pieces.
struct LevelRoot : Component {
  // Stays null if Awake runs before the child is there, which is how a copy that wakes too early
  // would show.
  Seat* seatAtAwake = nullptr;
  int awakeCount = 0;
  void Awake() override {
    ++awakeCount;
    seatAtAwake = GetComponentInChildren<Seat>();
  }
};

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Templates::Register("Ticket", [](GameObject& root) {
      root.AddComponent<LevelRoot>();  // added before the child it looks for
      GameObject* seat = GameObject::Create("Seat", root.transform());
      // One unit above the root in local space; the placement test relies on this offset.
      seat->transform()->SetLocalPosition({0, 1, 0});
      seat->AddComponent<Seat>();
    });
  }
  Engine engine;
  LogCapture log;
};

TEST_F(TemplatesTest, CopyIsNamedBuiltInsideAndWokenWhenComplete) {
  GameObject* copy = Templates::Instantiate("Ticket");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name, "Ticket(Clone)");
  EXPECT_TRUE(copy->activeInHierarchy());
  ASSERT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "Seat");
  LevelRoot* level = copy->GetComponent<LevelRoot>();
  EXPECT_EQ(level->awakeCount, 1);
  // Had the copy woken as soon as LevelRoot was added, the left side would be null, because the
  // Seat is created after it.
  EXPECT_EQ(level->seatAtAwake, copy->GetComponentInChildren<Seat>());
}

TEST_F(TemplatesTest, CopyIsParentedAndPlaced) {
  GameObject* parent = GameObject::Create("SubGame");
  parent->transform()->SetPosition({10, 0, 0});
  // The parent is moved and turned so that local and world coordinates differ; with a parent at
  // the origin a mix-up would go unseen.
  parent->transform()->SetEulerAngles({0, 90, 0});

  // Without a given position the copy keeps a zero local offset and so lands on the parent's own
  // position.
  GameObject* local = Templates::Instantiate("Ticket", parent->transform());
  EXPECT_EQ(local->transform()->parent(), parent->transform());
  EXPECT_NEAR(glm::distance(local->transform()->position(), vec3(10, 0, 0)), 0, 1e-5f);

  quat turn = math::Euler(0, 180, 0);
  // The position and rotation passed here are in world space: the copy ends at {1, 2, 3} although
  // its parent is at {10, 0, 0} and turned by 90 degrees.
  GameObject* placed = Templates::Instantiate("Ticket", parent->transform(), {1, 2, 3}, turn);
  EXPECT_EQ(placed->transform()->parent(), parent->transform());
  EXPECT_NEAR(glm::distance(placed->transform()->position(), vec3(1, 2, 3)), 0, 1e-5f);
  EXPECT_NEAR(math::Angle(placed->transform()->rotation(), turn), 0, 1e-2f);
  // The builder's children sit relative to the placed root.
  EXPECT_NEAR(glm::distance(placed->transform()->GetChild(0)->position(), vec3(1, 3, 3)), 0, 1e-5f);

  // A null parent is allowed and puts the copy at the top level.
  GameObject* atRoot = Templates::Instantiate("Ticket", nullptr, {0, 0, 5});
  EXPECT_EQ(atRoot->transform()->parent(), nullptr);
  EXPECT_NEAR(glm::distance(atRoot->transform()->position(), vec3(0, 0, 5)), 0, 1e-5f);
}

TEST_F(TemplatesTest, CopyUnderAnInactiveParentStaysAsleep) {
  GameObject* parent = GameObject::Create("Hidden");
  parent->SetActive(false);
  GameObject* copy = Templates::Instantiate("Ticket", parent->transform());
  // The copy's own flag is on; only the parent keeps it from waking. Awake therefore runs once the
  // parent is switched on, with no call on the copy itself.
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<LevelRoot>()->awakeCount, 0);
  parent->SetActive(true);
  EXPECT_EQ(copy->GetComponent<LevelRoot>()->awakeCount, 1);
}

TEST_F(TemplatesTest, UnknownNameIsLoggedAndNull) {
  EXPECT_FALSE(Templates::Exists("Nope"));
  EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("Template not found: 'Nope'"));
  EXPECT_TRUE(Templates::Exists("Ticket"));
}

TEST(TemplatesRegistryTest, EachEngineStartsWithoutTemplates) {
  {
    Engine engine;
    Templates::Register("Coin", [](GameObject&) {});
    EXPECT_TRUE(Templates::Exists("Coin"));
  }
  // The first engine ended with the block above, and its templates went with it, so a new engine
  // must register its own.
  Engine engine;
  EXPECT_FALSE(Templates::Exists("Coin"));
}

}  // namespace
