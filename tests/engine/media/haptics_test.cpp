// Every haptic is recorded with its type and frame, with or without a device.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/media/haptics.h"

using namespace airside;

namespace {

TEST(HapticsTest, RecordsTypeAndFrameAndClears) {
  Engine engine;
  LogCapture log;
  engine.StepFrames(3);
  Haptics::Current().Play(HapticTypes::LightImpact);
  // StepFrames(3) leaves the frame counter at 3, so the first record carries 3; this extra step
  // moves the later two to frame 4.
  engine.Step(1 / 60.f);
  Haptics::Current().Play(HapticTypes::HeavyImpact);
  Haptics::Current().Play(HapticTypes::None);

  const auto& played = Haptics::Current().played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].type, HapticTypes::LightImpact);
  EXPECT_EQ(played[0].frame, 3);
  EXPECT_EQ(played[1].type, HapticTypes::HeavyImpact);
  EXPECT_EQ(played[1].frame, 4);
  // None is recorded like the other types, so a request for no pulse can still be seen in the
  // list.
  EXPECT_EQ(Haptics::Current().Count(HapticTypes::None), 1);
  EXPECT_FALSE(Haptics::Current().deviceAvailable());
  EXPECT_EQ(log.Count("Haptics: no haptic device"), 1) << "the missing device is logged once";
  EXPECT_EQ(engine.log.errorCount(), 0);

  Haptics::Current().ClearPlayed();
  EXPECT_TRUE(Haptics::Current().played().empty());
}

TEST(HapticsTest, KeepsOnlyTheLatestRecords) {
  Engine engine;
  const size_t extra = 10;
  for (size_t i = 0; i < Haptics::kMaxRecords + extra; ++i) {
    // One play per frame, so a record's frame equals i. The first ten are marked Failure; after
    // kMaxRecords + 10 plays those ten have been pushed out, the front record is from frame 10 and
    // the back one from kMaxRecords + 9.
    Haptics::Current().Play(i < extra ? HapticTypes::Failure : HapticTypes::Selection);
    engine.Step(1 / 60.f);
  }
  const auto& played = Haptics::Current().played();
  ASSERT_EQ(played.size(), Haptics::kMaxRecords);
  EXPECT_EQ(Haptics::Current().Count(HapticTypes::Failure), 0) << "the oldest records go first";
  EXPECT_EQ(played.front().frame, long(extra));
  EXPECT_EQ(played.back().frame, long(Haptics::kMaxRecords + extra - 1));
  Haptics::Current().Play(HapticTypes::Success);
  // The reference taken before this Play shows the new record too, so it must refer to the live
  // list rather than to a copy.
  EXPECT_EQ(played.size(), Haptics::kMaxRecords);
  EXPECT_EQ(played.back().type, HapticTypes::Success);
}

TEST(HapticsTest, TypesKeepTheirValuesAndBadOnesAreIgnored) {
  Engine engine;
  LogCapture log;
  const struct { int value; HapticTypes type; const char* name; } table[] = {
      {0, HapticTypes::Selection, "Selection"},     {1, HapticTypes::Success, "Success"},
      {2, HapticTypes::Warning, "Warning"},         {3, HapticTypes::Failure, "Failure"},
      {4, HapticTypes::LightImpact, "LightImpact"}, {5, HapticTypes::MediumImpact, "MediumImpact"},
      {6, HapticTypes::HeavyImpact, "HeavyImpact"}, {7, HapticTypes::None, "None"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(HapticTypeFromInt(row.value), row.type);
    EXPECT_EQ(HapticTypeName(row.type), row.name);
    // Comparing two booleans checks both directions: None must have no duration, and the other
    // seven types must have one above zero.
    EXPECT_EQ(Haptics::PulseFor(row.type).milliseconds > 0, row.type != HapticTypes::None);
  }
  // Plain integers just outside 0 to 7 are logged and dropped, leaving no record.
  Haptics::Current().Play(8);
  Haptics::Current().Play(-1);
  EXPECT_TRUE(Haptics::Current().played().empty());
  EXPECT_EQ(log.Count("unknown haptic type"), 2);
}

TEST(HapticsTest, AWindowedRunProbesDevicesOnceAndStillRecords) {
  Engine engine;
  // Changed before the first Play so that both plays run in windowed mode.
  engine.headless = false;
  LogCapture log;
  Haptics::Current().Play(HapticTypes::Success);
  Haptics::Current().Play(HapticTypes::Warning);
  EXPECT_EQ(Haptics::Current().played().size(), 2u);
  EXPECT_EQ(log.Count("Haptics:"), 1) << "one line about the device, whatever this machine has";
  EXPECT_EQ(engine.log.errorCount(), 0);
}

}  // namespace
