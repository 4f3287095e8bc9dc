/*
 * Drives the input object through the headless platform and checks what each read leaves in its
 * public fields. A test sets keys, buttons, movement or focus on the headless side, then calls
 * read(), which turns them into held states, movement since the last read and scaled joystick
 * axes. The headless state is shared by the whole process, so the fixture resets it before it
 * initializes the input.
 */
#include <gtest/gtest.h>

#include "engine/input_devices.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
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
  hl::setMouseButton(1, true);
  input.read();
  EXPECT_EQ(input.keys[plat::kKeyLeft], 0x80);
  EXPECT_EQ(input.mouseRight, 0x80u);
  EXPECT_EQ(input.mouseLeft, 0u);
  // No event lies between the two reads: the key must still read 0x80, because the fields hold a
  // state and not a change.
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
  // The sums 3 + 4 and -2 + 1 were handed over by the first read, so this one starts from zero.
  input.read();
  EXPECT_EQ(input.mouseDX, 0);
  EXPECT_EQ(input.mouseDY, 0);
}

TEST_F(InputDevicesTest, APlacedPointerIsReportedOnceAtItsPlace) {
  input.read();
  EXPECT_EQ(input.mousePlaced, 0);
  hl::placeMouse(120, 80);
  hl::placeMouse(130, 90);  // the latest place counts
  // Movement is kept apart from the place: mouseX stays 130, not 134, and the 4 shows up in
  // mouseDX.
  hl::moveMouse(4, 0);
  input.read();
  EXPECT_EQ(input.mousePlaced, 1);
  EXPECT_EQ(input.mouseX, 130);
  EXPECT_EQ(input.mouseY, 90);
  EXPECT_EQ(input.mouseDX, 4);
  input.read();
  EXPECT_EQ(input.mousePlaced, 0);
  hl::placeMouse(10, 10);
  hl::setFocus(false);  // a touch made before the focus went belongs to no one
  hl::setFocus(true);
  input.read();
  // The first read after a focus loss is idle anyway; the second shows that the place was dropped
  // and not just held back.
  input.read();
  EXPECT_EQ(input.mousePlaced, 0);
}

TEST_F(InputDevicesTest, TypedTextIsAskedForOnceAndEnded) {
  EXPECT_FALSE(hl::textInputActive());
  input.startTextInput();
  input.startTextInput();
  EXPECT_TRUE(hl::textInputActive());
  input.stopTextInput();
  EXPECT_FALSE(hl::textInputActive());
  // Only a change reaches the platform: a stop that was already made is not
  // repeated over another user's start.
  plat::textInputStart();
  input.stopTextInput();
  EXPECT_TRUE(hl::textInputActive());
}

TEST_F(InputDevicesTest, FocusLossReadsIdleOnceThenLive) {
  hl::setKey(plat::kKeySpace, true);
  hl::moveMouse(5, 5);
  hl::setFocus(false);
  hl::setFocus(true);
  input.read();
  EXPECT_EQ(input.keys[plat::kKeySpace], 0);
  EXPECT_EQ(input.mouseDX, 0);
  hl::moveMouse(2, 0);
  // The key needs no new press to read as held again, but the earlier movement is gone: 2, not 7.
  input.read();
  EXPECT_EQ(input.keys[plat::kKeySpace], 0x80);
  EXPECT_EQ(input.mouseDX, 2);
}

TEST_F(InputDevicesTest, JoystickPluggedInLaterIsScaledWithADeadZone) {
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
  // The negative end reaches one step further than the positive one, yet it must also stop at
  // exactly 1000 in size.
  hl::setJoystick(-32768, -32768);
  input.read();
  EXPECT_EQ(input.joyX, -1000);
  EXPECT_EQ(input.joyY, -1000);
}

}  // namespace
