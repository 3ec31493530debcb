// Sequences: timing of append, insert, join and intervals, callbacks, loops and ownership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

using namespace airside;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  Engine engine;
  // Declared after the engine, because the object is created in an engine that must already exist.
  Transform* t = GameObject::Create("body")->transform();
};

TEST_F(SequenceTest, AppendChainsAndInsertOrJoinRunInParallel) {
  // MoveX runs from 0 to 1 s and MoveY from 1 to 2 s. Join starts MoveZ together with MoveY, so it
  // runs from 1 to 3 s, while Insert places the scale from 0 to 5 s. The duration is the latest
  // end, 5, not the sum of the steps.
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::MoveX(t, 3, 1).SetEase(Ease::Linear))
                   .Append(Tweens::MoveY(t, 2, 1).SetEase(Ease::Linear))
                   .Join(Tweens::MoveZ(t, 4, 2).SetEase(Ease::Linear))
                   .Insert(0, Tweens::Scale(t, 0.3f, 5).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 5);
  engine.StepFrames(30);
  EXPECT_NEAR(t->position().x, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(t->position().y, 0);
  // After 0.5 of 5 seconds the scale has covered a tenth of the way from 1 to 0.3, which gives
  // 0.93.
  EXPECT_NEAR(t->localScale().x, 1 - 0.7f * 0.1f, 1e-3f);
  engine.StepFrames(60);  // 1.5 s: second step half-way, joined one a quarter
  EXPECT_FLOAT_EQ(t->position().x, 3);
  EXPECT_NEAR(t->position().y, 1, 1e-3f);
  EXPECT_NEAR(t->position().z, 1, 1e-3f);
  engine.StepSeconds(4);
  EXPECT_EQ(t->position(), vec3(3, 2, 4));
  EXPECT_FLOAT_EQ(t->localScale().x, 0.3f);
  // A finished sequence is killed automatically unless SetAutoKill(false) was called, so its
  // handle goes inactive.
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChainedStepsStartFromWhereThePreviousOneEnded) {
  Sequence s = Tweens::NewSequence();
  const float zs[] = {-110, -120, -110, -120, -110};
  // Appending happens before any step has run, so each start rotation must be read when its step
  // begins. Reading them all here would make every step start from the initial rotation.
  for (float z : zs) s.Append(Tweens::Rotate(t, {0, 89, z}, 0.3f));
  std::vector<float> atEnds;
  s.OnComplete([&] { atEnds.push_back(t->eulerAngles().z); });
  engine.StepSeconds(0.45f);
  // At 0.45 s the second step is half done on its way from -110 to -120. DeltaAngle is needed
  // because the same angle may be read back as 240.
  EXPECT_NEAR(math::DeltaAngle(t->eulerAngles().z, -120), 0, 8);  // between steps one and two
  // This brings the total to 1.65 s, past the 1.5 s that five steps take.
  engine.StepSeconds(1.2f);
  ASSERT_EQ(atEnds.size(), 1u);
  EXPECT_NEAR(math::DeltaAngle(atEnds[0], -110), 0, 1e-2f);
}

TEST_F(SequenceTest, IntervalsAndCallbacksHappenAtTheirTimes) {
  std::vector<std::string> log;
  float at = 0;
  // Before the prepend, begin is at 0, quarter at 0.25, half at 0.5 and the move from 0.5 to 1 s.
  // Prepending 0.25 s shifts them to 0.25, 0.5, 0.75 and 0.75 to 1.25 s. InsertCallback takes an
  // absolute time, so it fires before the half callback that was added earlier.
  Sequence s = Tweens::NewSequence()
                   .AppendCallback([&] { log.push_back("begin"); })
                   .AppendInterval(0.5f)
                   .AppendCallback([&] { log.push_back("half"); at = t->position().x; })
                   .Append(Tweens::MoveX(t, 1, 0.5f))
                   .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
                   .PrependInterval(0.25f);
  s.OnComplete([&] { log.push_back("done"); });
  // The prepended interval pushes everything 0.25 s later.
  engine.StepFrames(1);
  EXPECT_TRUE(log.empty());
  engine.StepSeconds(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  engine.StepSeconds(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "quarter"}));
  EXPECT_FLOAT_EQ(t->position().x, 0);
  engine.StepSeconds(1);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "quarter", "half", "done"}));
  // The half callback shares its time with the start of the move and must see x before the move
  // changes it.
  EXPECT_FLOAT_EQ(at, 0);
  EXPECT_FLOAT_EQ(t->position().x, 1);
}

struct Label : Component {
  std::string text;
};

TEST_F(SequenceTest, LoopingTypingSequenceRestartsForever) {
  Label* label = t->gameObject()->AddComponent<Label>();
  label->text = "Loading";
  auto get = [](Label& l) { return l.text; };
  auto set = [](Label& l, const std::string& s) { l.text = s; };
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::Text(label, get, set, "Loading.", 0.3f))
                   .Append(Tweens::Text(label, get, set, "Loading..", 0.3f))
                   .Append(Tweens::Text(label, get, set, "Loading...", 0.3f));
  // A loop count of -1 repeats without end, so the sequence has to be stopped by its id below.
  s.SetLoops(-1).SetId("loading_sequence");
  std::vector<std::string> seen;
  // Three seconds cover three full cycles of 0.9 s. Recording changes alone keeps the list
  // independent of how many frames each text stays up.
  for (int i = 0; i < 60 * 3; ++i) {
    engine.Step(1 / 60.f);
    if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
  }
  // Fatal, because the loop below reads eight entries: two full cycles of four texts.
  ASSERT_GE(seen.size(), 8u);
  const std::vector<std::string> cycle = {"Loading", "Loading.", "Loading..", "Loading..."};
  // Entry 4 must be the plain text again, so a new loop has to put the label back to where the
  // first step began.
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(seen[i], cycle[i % 4]) << i;
  EXPECT_EQ(Tweens::Kill("loading_sequence"), 1);
  std::string frozen = label->text;
  engine.StepSeconds(1);
  EXPECT_EQ(label->text, frozen);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear))
                   .Append(Tweens::MoveY(t, 1, 0.5f).SetEase(Ease::Linear));
  s.SetLoops(2, LoopType::Yoyo);
  // 0.25 s into the backward loop MoveY is being undone and is half-way, while MoveX still holds
  // its end value.
  engine.StepSeconds(1.25f);
  EXPECT_NEAR(t->position().y, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(t->position().x, 1);
  // At 1.75 s MoveY is fully undone and MoveX is half-way back.
  engine.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(t->position().y, 0);
  EXPECT_NEAR(t->position().x, 0.5f, 0.02f);
  engine.StepSeconds(0.5f);
  // An even number of yoyo loops finishes where the sequence began.
  EXPECT_EQ(t->position(), vec3(0));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
  Tween inner = Tweens::MoveX(t, 1, 1).SetId("inner");
  Sequence s = Tweens::NewSequence().Append(inner);
  EXPECT_EQ(Tweens::Kill("inner"), 0);  // nested tweens are controlled through their sequence
  // The sequence counts as one active tween; the nested one is not counted beside it.
  EXPECT_EQ(Tweens::TotalActive(), 1);
  engine.StepFrames(10);
  EXPECT_GT(t->position().x, 0);
  s.Kill();
  // Killing the sequence also ends the tween inside it, and x stays where it was instead of
  // jumping to an end.
  EXPECT_FALSE(inner.IsActive());
  float x = t->position().x;
  engine.StepFrames(10);
  EXPECT_FLOAT_EQ(t->position().x, x);
}

TEST_F(SequenceTest, RewindAndRestartPutEveryStepBack) {
  t->SetPosition({0, 0, 0});
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::MoveX(t, 1, 0.2f))
                   .Append(Tweens::MoveX(t, 2, 0.2f))
                   .Append(Tweens::MoveY(t, 5, 0.2f));
  // Auto-kill is off so that the sequence is still there to be restarted and to report completion.
  s.SetAutoKill(false).SetId("reward");
  engine.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(t->position().x, 2);
  Tweens::Rewind("reward");
  // The second MoveX began at x = 1, so undoing that step alone would leave x at 1. Reaching 0
  // means the first step was put back too.
  EXPECT_EQ(t->position(), vec3(0));
  Tweens::Restart("reward");
  engine.StepSeconds(1);
  EXPECT_EQ(t->position(), vec3(2, 5, 0));
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, DestroyedTargetInsideASequenceOnlyStopsItsStep) {
  Transform* other = GameObject::Create("other")->transform();
  int done = 0;
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::MoveX(other, 1, 0.5f))
                   .Join(Tweens::MoveX(t, 1, 0.5f))
                   .OnComplete([&] { ++done; });
  (void)s;
  // Five frames are well inside the 0.5 s steps, so the target disappears while both are running.
  engine.StepFrames(5);
  GameObject::Destroy(other->gameObject());
  engine.StepSeconds(1);
  // Completion still fires once: the lost step does not hold up or kill the sequence.
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(t->position().x, 1);
}

}  // namespace
