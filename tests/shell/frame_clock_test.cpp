#include <gtest/gtest.h>

#include "engine/display_device.h"
#include "platform/headless/headless.h"
#include "shell/frame_clock.h"

namespace {

namespace hl = plat::headless;

class FrameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::reset();
    hl::setFrameTime(0.02);
    ASSERT_EQ(display.initialize(800, 600, 16, 0), 1);
    ASSERT_EQ(vx::initClock(), 1);
    vx::lastFrameTime = float(vx::readClock());
  }
  // One screen frame as every screen runs it.
  void frame() {
    vx::waitForClockTick();
    vx::endFrameTiming();
    display.flip();
  }
  vx::DisplayDevice display;
};

TEST_F(FrameClockTest, FrameDeltaIsThePreviousFrameLength) {
  frame();
  frame();
  EXPECT_NEAR(vx::frameDelta, 0.02f, 1e-6);
  EXPECT_EQ(vx::lastFrameTime, vx::frameTime);
}

TEST_F(FrameClockTest, ALongStallIsNeverClamped) {
  frame();
  hl::setFrameTime(7.5);  // the player was away
  frame();
  frame();
  EXPECT_NEAR(vx::frameDelta, 7.5f, 1e-4);
}

TEST_F(FrameClockTest, TheWaitEndsOnlyWhenTheFloatReadingMoves) {
  frame();
  const float before = vx::lastFrameTime;
  vx::waitForClockTick();
  EXPECT_NE(vx::frameTime, before);
  vx::endFrameTiming();
  EXPECT_GT(vx::frameDelta, 0.0f);
}

}  // namespace
