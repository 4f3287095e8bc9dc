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
    vx::lastFrameTime = vx::readClock();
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

// A game left on its menu for days keeps the same frame times: the readings
// do not lose resolution as the time since start grows.
TEST_F(FrameClockTest, FrameTimesStayEvenAtAnyUptime) {
  for (double hours : {0.0, 4.6, 72.0, 100.0}) {
    SCOPED_TRACE(hours);
    hl::setFrameTime(1.0 / 60.0);
    hl::passTime(hours * 3600.0);
    frame();  // the frame that spans the time passed
    frame();
    for (int i = 0; i < 120; ++i) {
      frame();
      ASSERT_NEAR(vx::frameDelta, 1.0f / 60.0f, 1e-6);
    }
  }
}

TEST_F(FrameClockTest, TheWaitEndsOnlyWhenTheReadingMoves) {
  frame();
  const double before = vx::lastFrameTime;
  vx::waitForClockTick();
  EXPECT_NE(vx::frameTime, before);
  vx::endFrameTiming();
  EXPECT_GT(vx::frameDelta, 0.0f);
}

}  // namespace
