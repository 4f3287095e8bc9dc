/*
 * Opens the mouse, keyboard and joystick, then polls them into the fields of inputDevices on each
 * read. The ready flags tie the steps together: set-up raises them, read skips a device whose flag
 * is down, and the destructor closes those whose flag is up. When a tap is present, it is called
 * last and so gets the values of the finished poll.
 */
#include "engine/input_devices.h"

#include <cstring>

#include "engine/platform_tap.h"
#include "platform/input.h"
#include "platform/result.h"

namespace vx {

InputDevices inputDevices;

int InputDevices::initialize() {
  // A device that does not open is simply left out, but one that opens and cannot be acquired
  // makes initialize return 0 before the later devices are tried.
  if (plat::deviceOpen(plat::Device::kMouse) == plat::kOk) {
    if (plat::deviceAcquire(plat::Device::kMouse) != plat::kOk) return 0;
    mouseReady = 1;
  }
  if (plat::deviceOpen(plat::Device::kKeyboard) == plat::kOk) {
    if (plat::deviceAcquire(plat::Device::kKeyboard) != plat::kOk) return 0;
    keyboardReady = 1;
  }
  return setUpJoystick();
}

// Opens the first joystick with a range of -1000..1000 and a ten per cent
// dead zone. 1 when there is none or it is ready, 0 when it fails.
int InputDevices::setUpJoystick() {
  if (plat::deviceOpen(plat::Device::kJoystick) != plat::kOk) return 1;
  if (plat::joystickConfigure(-1000, 1000, 1000) != plat::kOk) return 0;
  if (plat::deviceAcquire(plat::Device::kJoystick) != plat::kOk) return 0;
  joystickReady = 1;
  return 1;
}

void InputDevices::read() {
  if (mouseReady) {
    plat::MouseState mouse{};
    int result = plat::mouseRead(&mouse);
    // Reacquiring can only help a later read: result still holds the error, so this one takes the
    // zeroing branch.
    if (result == plat::kErrInputLost) plat::deviceAcquire(plat::Device::kMouse);
    if (result == plat::kOk) {
      mouseDX = mouse.dx;
      mouseDY = mouse.dy;
      mouseLeft = mouse.buttons[0];
      mouseRight = mouse.buttons[1];
      mouseMiddle = mouse.buttons[2];
      mousePlaced = mouse.placed ? 1 : 0;
      mouseX = mouse.x;
      mouseY = mouse.y;
    } else {
      mouseDX = mouseDY = 0;
      mouseLeft = mouseRight = mouseMiddle = 0;
      // mouseX and mouseY keep their last values here; mousePlaced at 0 tells that they are not
      // current.
      mousePlaced = 0;
    }
  }
  if (keyboardReady) {
    int result = plat::keyboardRead(keys);
    if (result == plat::kErrInputLost) plat::deviceAcquire(plat::Device::kKeyboard);
    if (result != plat::kOk) std::memset(keys, 0, sizeof keys);
  }
  // A joystick that arrives after start-up is taken up as it is plugged in.
  if (!joystickReady && plat::deviceAttached(plat::Device::kJoystick)) setUpJoystick();
  if (joystickReady) {
    plat::JoystickState joystick{};
    int result = plat::joystickRead(&joystick);
    if (result == plat::kErrInputLost) plat::deviceAcquire(plat::Device::kJoystick);
    if (result == plat::kOk) {
      joyX = joystick.x;
      joyY = joystick.y;
      joyButton1 = joystick.buttons[0];
      joyButton2 = joystick.buttons[1];
    } else {
      joyX = joyY = 0;
      joyButton1 = joyButton2 = 0;
      // Dropping the flag lets the attachment check above set the joystick up again on a later
      // read.
      if (result == plat::kErrNoDevice) joystickReady = 0;  // unplugged
    }
  }
  if (PlatformTap* tap = platformTap()) tap->inputRead(*this);
}

InputDevices::~InputDevices() {
  stopTextInput();
  if (joystickReady) plat::deviceClose(plat::Device::kJoystick);
  if (keyboardReady) plat::deviceClose(plat::Device::kKeyboard);
  if (mouseReady) plat::deviceClose(plat::Device::kMouse);
}

void InputDevices::startTextInput() {
  if (textInput) return;
  textInput = true;
  plat::textInputStart();
}

void InputDevices::stopTextInput() {
  // The flag pairs each platform stop with one start, so the destructor can call this even when no
  // text input is running.
  if (!textInput) return;
  textInput = false;
  plat::textInputStop();
}

uint8_t InputDevices::letterKey(char letter) {
  return uint8_t(tapAnswer(PlatformAnswer::kLetterKey, letter, plat::keyForLetter(letter)));
}

}  // namespace vx
