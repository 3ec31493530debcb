// The animator's state machine and its procedural clips, driven as game code drives them.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/media/animator.h"

using namespace airside;

namespace {

// Moves its own object along x every frame and notes what it saw of the model, as game code would.
struct Mover : Component {
  // Left null when there is no model to watch.
  Transform* model = nullptr;
  vec3 seenModel{0};
  void Update() override {
    transform()->Translate({0.1f, 0, 0});
    // Copied during Update, so it shows what game code reads there and not the pose that is drawn.
    if (model) seenModel = model->localPosition();
  }
};

// Builds a passenger with a child to animate and four states, reached through one held bool and
// two triggers. The tests set parameters, step the engine and then read the state or the pose.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    GameObject* go = GameObject::Create("passenger");
    // The name matters: the animator moves a child called "model" and falls back to its own
    // transform without one.
    model = GameObject::Create("model", go->transform())->transform();
    // A resting height other than 0 shows whether a clip adds to the pose or overwrites it.
    model->SetLocalPosition({0, 1, 0});
    anim = go->AddComponent<Animator>();
    anim->AddState("idle", "idle");
    anim->AddState("walk", "walk");
    anim->AddState("cheer", "cheer");
    anim->AddState("angry", "angry");
    // The parameter's name comes first and the state's second, as the two lines below show, where
    // they differ.
    anim->PlayWhileBool("walk", "walk");
    anim->PlayOnTrigger("win", "cheer");
    anim->PlayOnTrigger("lose", "angry");
  }
  Engine engine;
  LogCapture log;
  Transform* model = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysOnceThenReturnsToIdle) {
  // The cheer lasts one second, so at double speed it is over in half that time.
  const struct { float speed; float cheerSeconds; } table[] = {{1, 1.0f}, {2, 0.5f}};
  for (const auto& row : table) {
    anim->speed = row.speed;
    engine.Step(1 / 60.f);
    // The second row needs to start from idle as well, so a round that ended elsewhere stops the
    // test.
    ASSERT_TRUE(anim->IsInState("idle"));
    anim->SetTrigger("win");
    engine.Step(1 / 60.f);
    EXPECT_TRUE(anim->IsInState("cheer"));
    float highest = 0;
    engine.StepUntil([&] {
      // The condition runs as the engine steps, so it can also record the highest point on the
      // way. The resting height of 1 is taken off.
      highest = std::max(highest, model->localPosition().y - 1);
      return !anim->IsInState("cheer");
    });
    EXPECT_GT(highest, 0.2f) << "the cheer jumps";
    EXPECT_TRUE(anim->IsInState("idle"));
    EXPECT_NEAR(anim->normalizedTime(), 0, 0.05f);
    engine.StepSeconds(row.cheerSeconds * 2);
    EXPECT_TRUE(anim->IsInState("idle")) << "the trigger was spent";
  }
}

TEST_F(AnimatorTest, HeldBoolKeepsItsClipAndATriggerComesBackToIt) {
  anim->SetBool("walk", true);
  EXPECT_TRUE(anim->GetBool("walk"));
  engine.StepSeconds(3);
  EXPECT_TRUE(anim->IsInState("walk"));
  // The value keeps counting past 1 with each cycle, so more than 4 means over four rounds in
  // three seconds.
  EXPECT_GT(anim->normalizedTime(), 4) << "the walk cycle loops";

  anim->SetTrigger("lose");
  engine.Step(1 / 60.f);
  EXPECT_TRUE(anim->IsInState("angry"));
  engine.StepSeconds(1);
  EXPECT_TRUE(anim->IsInState("walk")) << "back to idle, then the held bool walks again";

  anim->SetBool("walk", false);
  engine.StepFrames(2);
  EXPECT_TRUE(anim->IsInState("idle"));
}

TEST_F(AnimatorTest, TriggersIntoLoopingStatesAreNotKeptForLater) {
  GameObject* player = GameObject::Create("player");
  auto* a = player->AddComponent<Animator>();
  a->AddState("idle", "idle");
  a->AddState("walk", "walk");
  // Here "walk" is a trigger, unlike the bool of the same name in the fixture.
  a->PlayOnTrigger("walk", "walk");
  a->PlayOnTrigger("idle", "idle");
  a->SetTrigger("walk");
  engine.Step(1 / 60.f);
  a->SetTrigger("walk");  // pressed again while walking
  engine.Step(1 / 60.f);
  a->SetTrigger("idle");
  // If the second press had been kept, it would fire once idle is reached and start the walk
  // again.
  engine.StepSeconds(1);
  EXPECT_TRUE(a->IsInState("idle"));
}

TEST_F(AnimatorTest, ClipsAddToTheObjectsOwnMovementWithoutDrift) {
  GameObject* walker = GameObject::Create("walker");
  auto* mover = walker->AddComponent<Mover>();
  auto* a = walker->AddComponent<Animator>();  // no "model" child: animates its own transform
  a->AddState("walk", "walk");
  mover->model = model;
  anim->SetBool("walk", true);
  // 300 frames give many cycles, so even a tiny error left behind by each frame would add up and
  // show.
  for (int frame = 1; frame <= 300; ++frame) {
    engine.Step(1 / 60.f);
    // The walk moves the model, yet Update reads it at its resting height in each frame, so the
    // clip's offset has to be taken off before game code runs.
    EXPECT_NEAR(mover->seenModel.y, 1, 1e-5) << "game code sees the model at rest, frame " << frame;
  }
  vec3 p = walker->transform()->localPosition();
  // 300 frames of 0.1 each. The clip must neither swallow this movement nor add to it.
  EXPECT_NEAR(p.x, 30, 1e-3);
  EXPECT_GE(p.y, -1e-5);
  // The bob stays within one step's height, so offsets do not pile up from cycle to cycle.
  EXPECT_LE(p.y, 0.061f);
  EXPECT_NEAR(anim->transform()->localPosition().y, 0, 1e-6) << "with a model child the root stays put";

  anim->gameObject()->SetActive(false);
  // Switching the object off puts the model back to rest at once, without another frame.
  EXPECT_NEAR(glm::distance(model->localPosition(), vec3(0, 1, 0)), 0, 1e-5);
  EXPECT_NEAR(math::Angle(model->localRotation(), quat(1, 0, 0, 0)), 0, 1e-2);
}

TEST_F(AnimatorTest, BadNamesAreLoggedOnceAndIgnored) {
  anim->SetBool("run", true);
  // The same mistake twice must give one log line, or a call made in every frame would flood the
  // log.
  anim->SetBool("run", true);
  anim->SetBool("win", true);  // a trigger, not a bool
  anim->SetFloat("walk", 2);
  anim->Play("dance");
  engine.Step(1 / 60.f);
  EXPECT_EQ(log.Count("unknown parameter 'run'"), 1);
  EXPECT_TRUE(log.Contains("parameter 'win' is a trigger, not a bool"));
  EXPECT_TRUE(log.Contains("parameter 'walk' is a bool, not a float"));
  EXPECT_TRUE(log.Contains("unknown state 'dance'"));
  EXPECT_TRUE(anim->IsInState("idle"));

  GameObject* other = GameObject::Create("other");
  auto* a = other->AddComponent<Animator>();
  a->AddState("idle", "moonwalk");
  // The missing clip is reported as soon as the state is added, before any frame.
  EXPECT_TRUE(log.Contains("no animation clip 'moonwalk'"));
  engine.StepFrames(3);
  EXPECT_EQ(other->transform()->localPosition(), vec3(0));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndFloatsDriveTransitions) {
  anim->AddParameter("speed", AnimatorParameterType::Float);
  // A second way into walk beside the held bool: it leaves idle once speed is above 0.5.
  anim->AddTransition({"idle", "walk", {{AnimatorCondition::Mode::Greater, "speed", 0.5f}}});
  anim->Play("cheer");
  engine.Step(1 / 60.f);
  EXPECT_TRUE(anim->IsInState("cheer"));
  // Just longer than the one-second cheer. The transition starts from idle, so the cheer has to be
  // over first.
  engine.StepSeconds(1.1f);
  ASSERT_TRUE(anim->IsInState("idle"));
  anim->SetFloat("speed", 0.7f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.7f);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(anim->IsInState("walk"));
}

}  // namespace
