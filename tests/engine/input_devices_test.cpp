/*
 * Injects key, mouse, focus and joystick state through the headless platform, calls read(), and
 * checks the fields that read() refreshed. Keys and buttons are levels that last over several
 * reads, while mouse movement is a sum that a read uses up.
 */
#include <gtest/gtest.h>

#include "engine/input_devices.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"

namespace {

namespace hl = plat::headless;

class InputDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::reset();
    ASSERT_EQ(input.initialize(), 1);
  }
  vx::InputDevices input;
};

TEST_F(InputDevicesTest, KeysAndButtonsReadAsHeldUntilReleased) {
  EXPECT_TRUE(input.keyboardReady && input.mouseReady);
  EXPECT_FALSE(input.joystickReady);
  hl::setKey(plat::kKeyLeft, true);
  // Button index 1 is the right one.
  hl::setMouseButton(1, true);
  input.read();
  EXPECT_EQ(input.keys[plat::kKeyLeft], 0x80);
  EXPECT_EQ(input.mouseRight, 0x80u);
  EXPECT_EQ(input.mouseLeft, 0u);
  input.read();
  EXPECT_EQ(input.keys[plat::kKeyLeft], 0x80);
  hl::setKey(plat::kKeyLeft, false);
  hl::setMouseButton(1, false);
  input.read();
  EXPECT_EQ(input.keys[plat::kKeyLeft], 0);
  EXPECT_EQ(input.mouseRight, 0u);
}

TEST_F(InputDevicesTest, MouseMovementIsSummedBetweenReads) {
  hl::moveMouse(3, -2);
  hl::moveMouse(4, 1);
  input.read();
  EXPECT_EQ(input.mouseDX, 7);
  EXPECT_EQ(input.mouseDY, -1);
  input.read();
  EXPECT_EQ(input.mouseDX, 0);
  EXPECT_EQ(input.mouseDY, 0);
}

TEST_F(InputDevicesTest, FocusLossReadsIdleOnceThenLive) {
  hl::setKey(plat::kKeySpace, true);
  hl::moveMouse(5, 5);
  hl::setFocus(false);
  hl::setFocus(true);
  // Focus is already back by now, yet this read still reports idle and drops the 5,5 movement. The
  // next one finds the key held without a new press, and just the 2 moved since.
  input.read();
  EXPECT_EQ(input.keys[plat::kKeySpace], 0);
  EXPECT_EQ(input.mouseDX, 0);
  hl::moveMouse(2, 0);
  input.read();
  EXPECT_EQ(input.keys[plat::kKeySpace], 0x80);
  EXPECT_EQ(input.mouseDX, 2);
}

TEST_F(InputDevicesTest, JoystickPluggedInLaterIsScaledWithADeadZone) {
  // Attaching after this read needs no second initialize(); the next read() finds the joystick.
  input.read();
  EXPECT_EQ(input.joyX, 0);
  hl::attachJoystick();
  hl::setJoystick(32767, 2000);  // full right; a little down, inside the dead zone
  hl::setJoystickButton(1, true);
  input.read();
  EXPECT_TRUE(input.joystickReady);
  EXPECT_EQ(input.joyX, 1000);
  EXPECT_EQ(input.joyY, 0);
  EXPECT_EQ(input.joyButton1, 0u);
  EXPECT_EQ(input.joyButton2, 0x80u);
  // The negative extreme is one larger than the positive one, and must still give exactly -1000.
  hl::setJoystick(-32768, -32768);
  input.read();
  EXPECT_EQ(input.joyX, -1000);
  EXPECT_EQ(input.joyY, -1000);
}

}  // namespace
