// Keyboard, mouse and joystick, read as immediate state once per frame.
//
// Each device is opened once and then read; a device that loses the focus
// answers its next read with kErrInputLost and must be acquired again.
#pragma once

#include <cstdint>

namespace plat {

enum class Device { kKeyboard, kMouse, kJoystick };

struct MouseState {
  int dx, dy;          // movement summed since the previous read
  uint8_t buttons[3];  // left, right, middle: kHeld while held
  // A pointer that is put down at a place on the screen (a finger on a touch
  // screen) rather than moved: true when it was put down or moved since the
  // previous read, at (x, y) in screen pixels. Mice only move: always false.
  bool placed;
  int x, y;
};

struct JoystickState {
  int x, y;            // -1000 (left, up) .. 1000 (right, down)
  uint8_t buttons[2];  // kHeld while held
};

// Opens the device. kOk, or kErrNoDevice when it is not attached.
int deviceOpen(Device device);

// True while the device is attached (joysticks may come and go).
bool deviceAttached(Device device);

// Takes the device back after a loss. kOk or an error.
int deviceAcquire(Device device);

// Releases the device.
void deviceClose(Device device);

// The 256 key bytes indexed by KeyCode, kHeld while held.
int keyboardRead(uint8_t keys[256]);

// The key that types `letter` ('A'..'Z') on the player's keyboard layout, so
// that typed names follow the layout while the game keys stay where they are
// on the keyboard. The key at the letter's US position when the layout has no
// key for it (or before the display is open); 0 for anything but A..Z.
uint8_t keyForLetter(char letter);

int mouseRead(MouseState* state);

// Typed text is wanted (a name is being typed) or no longer: a device with no
// keyboard of its own shows its on-screen keyboard meanwhile. Both may be
// called any number of times.
void textInputStart();
void textInputStop();

int joystickRead(JoystickState* state);

// Range of the joystick axes and the dead zone around the centre, in
// hundredths of a per cent of the range (1000 is ten per cent).
int joystickConfigure(int minimum, int maximum, int deadZone);

}  // namespace plat
