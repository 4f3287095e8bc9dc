// What the desktop, browser and Windows backends of input.h share: whether
// each device is open and lost, the joystick's axis range and dead zone, and
// the start and end of every read. The keys and the mouse of backends that
// learn of them only from the window's events are gathered here too.
#pragma once

#include <cstdint>

#include "platform/input.h"

namespace plat::input {

// The device was opened, or acquired again: it may be read.
void markOpen(Device device);

// The device was closed.
void markClosed(Device device);

// True between markOpen and markClosed.
bool isOpen(Device device);

// The window lost the focus: every open device answers its next read with
// kErrInputLost until acquired again.
void markFocusLost();

// What joystickConfigure does: kErrInvalidParams for an empty range or a
// dead zone outside 0 .. 10000, else the range and dead zone are kept.
int configureAxes(int minimum, int maximum, int deadZone);

// A held direction pad counts as the stick pushed all the way that way: sets
// the raw axes (-32768 .. 32767) for the pad's directions that are not both held.
void applyPad(bool left, bool right, bool up, bool down, int* x, int* y);

// The start of keyboardRead, mouseRead and joystickRead: kErrInvalidParams for
// no destination, else it is cleared and the answer is kOk when the device may
// be read, kErrNoDevice when it is not open and kErrInputLost when it is lost.
int startRead(uint8_t keys[256]);
int startRead(MouseState* state);
int startRead(JoystickState* state);

// The end of joystickRead: raw axes (-32768 .. 32767) onto the configured
// range (the centre inside the dead zone, and outside it a straight line from
// the centre at the dead zone's edge to the range's end at full deflection),
// and the two buttons.
void finishRead(JoystickState* state, int rawX, int rawY, bool first, bool second);

// Keys held as the window's key events tell, by KeyCode.
struct HeldKeys {
  bool held[256] = {};
  bool heldBack[256] = {};  // keys that switched the display, up until released

  // A key went down or up (0, no key, is ignored); a release ends holding back.
  void set(uint8_t code, bool down);

  // The key reads as up until it has been released.
  void holdBack(uint8_t code);

  // What keyboardRead answers: as startRead, and then the keys held and not
  // held back as kHeld.
  int read(uint8_t keys[256]) const;

  // Forgets every key: releases made while away are never told.
  void clear();
};

// Mouse movement and buttons as the window's events tell, between reads.
struct MouseEvents {
  int dx = 0;
  int dy = 0;
  bool buttons[3] = {};  // left, right, middle
  bool placed = false;   // put down at (x, y) since the previous read
  int x = 0;
  int y = 0;

  // Forgets the movement gathered so far.
  void discardMotion();

  // Forgets the movement, the placing and the buttons (the focus went away).
  void clear();

  // What mouseRead answers: as startRead, and then what was gathered since
  // the previous read, whose movement and placing are forgotten.
  int read(MouseState* state);
};

}  // namespace plat::input
