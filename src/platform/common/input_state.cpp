// The device states and joystick scaling shared by the backends of input.h.
#include "platform/common/input_state.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/keycodes.h"
#include "platform/result.h"

namespace plat::input {
namespace {

struct DeviceState {
  bool open = false;
  bool lost = false;  // the window lost the focus since the device was acquired
};

DeviceState keyboard;
DeviceState mouse;
DeviceState joystick;

// Axis range and dead zone (hundredths of a per cent of the half range).
int axisMinimum = -1000;
int axisMaximum = 1000;
int axisDeadZone = 1000;

DeviceState& stateOf(Device device) {
  switch (device) {
    case Device::kKeyboard:
      return keyboard;
    case Device::kMouse:
      return mouse;
    case Device::kJoystick:
      break;
  }
  return joystick;
}

int readable(const DeviceState& device) {
  if (!device.open) return kErrNoDevice;
  if (device.lost) return kErrInputLost;
  return kOk;
}

// Stretches what lies beyond the dead zone over the way from the centre to one end. With the
// starting values, 16384 is a deflection of about 0.5; less the dead zone of 0.1 and divided by
// 0.9 that is 0.444, giving 444. The clamp matters for -32768, which lies just past -1.
int scaleAxis(int raw) {
  const double deflection = std::fmax(-1.0, std::fmin(1.0, raw / 32767.0));
  const double deadZone = axisDeadZone / 10000.0;
  const double centre = (axisMinimum + axisMaximum) / 2.0;
  const double magnitude = std::fabs(deflection);
  // A dead zone of 10000 makes every reading the centre, and the division below never meets a zero
  // divisor.
  if (magnitude <= deadZone || deadZone >= 1.0) return static_cast<int>(std::lround(centre));
  const double outside = (magnitude - deadZone) / (1.0 - deadZone);
  const double end = deflection > 0 ? axisMaximum : axisMinimum;
  return static_cast<int>(std::lround(centre + outside * (end - centre)));
}

}  // namespace

void markOpen(Device device) {
  DeviceState& state = stateOf(device);
  state.open = true;
  state.lost = false;
}

void markClosed(Device device) {
  stateOf(device) = DeviceState{};
}

bool isOpen(Device device) {
  return stateOf(device).open;
}

void markFocusLost() {
  for (DeviceState* device : {&keyboard, &mouse, &joystick}) {
    if (device->open) device->lost = true;
  }
}

int configureAxes(int minimum, int maximum, int deadZone) {
  // All three values are checked before the first is stored, so a refused call leaves the previous
  // settings in force.
  if (minimum >= maximum || deadZone < 0 || deadZone > 10000) return kErrInvalidParams;
  axisMinimum = minimum;
  axisMaximum = maximum;
  axisDeadZone = deadZone;
  return kOk;
}

// Opposite directions held together cancel out: the axis keeps the value the caller put there, as
// it does with neither held.
void applyPad(bool left, bool right, bool up, bool down, int* x, int* y) {
  if (left != right) *x = left ? -32768 : 32767;
  if (up != down) *y = up ? -32768 : 32767;
}

int startRead(uint8_t keys[256]) {
  if (keys == nullptr) return kErrInvalidParams;
  // Cleared before the device is checked, so a read that fails with kErrInputLost leaves every key
  // up, not stale ones.
  std::memset(keys, 0, 256);
  return readable(keyboard);
}

int startRead(MouseState* state) {
  if (state == nullptr) return kErrInvalidParams;
  *state = MouseState{};
  return readable(mouse);
}

int startRead(JoystickState* state) {
  if (state == nullptr) return kErrInvalidParams;
  *state = JoystickState{};
  return readable(joystick);
}

void finishRead(JoystickState* state, int rawX, int rawY, bool first, bool second) {
  state->x = scaleAxis(rawX);
  state->y = scaleAxis(rawY);
  state->buttons[0] = first ? kHeld : 0;
  state->buttons[1] = second ? kHeld : 0;
}

void HeldKeys::set(uint8_t code, bool down) {
  if (code == 0) return;
  held[code] = down;
  // A repeated key-down leaves the key held back; its release lets the next press show.
  if (!down) heldBack[code] = false;
}

void HeldKeys::holdBack(uint8_t code) {
  if (code != 0) heldBack[code] = true;
}

int HeldKeys::read(uint8_t keys[256]) const {
  const int result = startRead(keys);
  if (result != kOk) return result;
  for (int code = 1; code < 256; ++code) {
    if (held[code] && !heldBack[code]) keys[code] = kHeld;
  }
  return kOk;
}

void HeldKeys::clear() {
  std::memset(held, 0, sizeof held);
  std::memset(heldBack, 0, sizeof heldBack);
}

void MouseEvents::discardMotion() {
  dx = 0;
  dy = 0;
}

// x and y keep their old values, which mean something only while placed is true.
void MouseEvents::clear() {
  discardMotion();
  placed = false;
  std::memset(buttons, 0, sizeof buttons);
}

int MouseEvents::read(MouseState* state) {
  const int result = startRead(state);
  // On failure the gathered movement stays, and a later successful read reports it unless it is
  // discarded first.
  if (result != kOk) return result;
  state->dx = dx;
  state->dy = dy;
  // Buttons are a standing state and outlast the read, unlike movement and placing, which are
  // handed over once.
  for (int b = 0; b < 3; ++b) state->buttons[b] = buttons[b] ? kHeld : 0;
  state->placed = placed;
  state->x = x;
  state->y = y;
  dx = 0;
  dy = 0;
  placed = false;
  return kOk;
}

}  // namespace plat::input
