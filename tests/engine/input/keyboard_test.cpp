// Development keys: a press counts as down for exactly the next frame.
#include "engine/input/keyboard.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace airside {
namespace {

TEST(KeyboardTest, APressIsDownForTheNextFrameOnly) {
  Engine engine;
  EXPECT_FALSE(Keyboard::GetKeyDown(Key::Space)) << "no keyboard yet";
  Keyboard::Press(Key::Space);
  EXPECT_FALSE(Keyboard::GetKeyDown(Key::Space)) << "not before the frame begins";
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Keyboard::GetKeyDown(Key::Space));
  EXPECT_FALSE(Keyboard::GetKeyDown(Key::Q));
  engine.Step(1 / 60.f);
  EXPECT_FALSE(Keyboard::GetKeyDown(Key::Space));
}

}  // namespace
}  // namespace airside
