// Scripted keyboard, mouse and joystick.
#include <cmath>
#include <cstring>

#include "platform/headless/state.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/result.h"

namespace plat {

namespace {

// The Device values 0 to 2 index the array directly, so a new device needs a larger array in
// State.
headless::DeviceState& device(Device d) {
  return headless::state().devices[static_cast<int>(d)];
}

// kOk when the device may be read now.
int readable(Device d) {
  // The order decides the error: a missing or unopened device must be opened, while kErrInputLost
  // tells the program that deviceAcquire() is enough.
  if (!deviceAttached(d)) return kErrNoDevice;
  const headless::DeviceState& dev = device(d);
  if (!dev.open) return kErrNoDevice;
  if (dev.lost) return kErrInputLost;
  return kOk;
}

// A raw axis (-32768 .. 32767) in the configured range: the dead zone around
// the centre reads the centre, and the rest is stretched to reach the range
// ends at full deflection.
int scaleAxis(int raw) {
  const headless::State& s = headless::state();
  // Each side is divided by its own limit, so both -32768 and 32767 give a full deflection of
  // exactly 1.
  const double deflection = raw < 0 ? raw / 32768.0 : raw / 32767.0;
  const double deadZone = s.joystickDeadZone / 10000.0;
  // Widened to double before adding, as the sum or difference of two large int limits could
  // overflow.
  const double centre = (static_cast<double>(s.joystickMin) + s.joystickMax) / 2.0;
  const double halfRange = (static_cast<double>(s.joystickMax) - s.joystickMin) / 2.0;
  const double magnitude = std::fabs(deflection);
  // The second test also keeps a dead zone of 100 per cent from dividing by zero below.
  if (magnitude <= deadZone || deadZone >= 1.0) return static_cast<int>(std::lround(centre));
  // With the default range and dead zone, raw -16384 is a deflection of 0.5: (0.5 - 0.1) / 0.9 *
  // 1000 gives 444, returned as -444. Starting from the edge of the dead zone avoids a jump there.
  const double scaled = (magnitude - deadZone) / (1.0 - deadZone) * halfRange;
  return static_cast<int>(std::lround(centre + (deflection < 0 ? -scaled : scaled)));
}

}  // namespace

int deviceOpen(Device d) {
  if (!deviceAttached(d) || headless::faulty(headless::Fault::kNoInput)) return kErrNoDevice;
  // Opening also clears a loss, so a device opened again can be read without deviceAcquire().
  device(d) = {true, false};
  return kOk;
}

bool deviceAttached(Device d) {
  return d != Device::kJoystick || headless::state().joystickAttached;
}

// Undoes the loss that setFocus(false) puts on open devices. It does not open a closed one.
int deviceAcquire(Device d) {
  if (!deviceAttached(d)) return kErrNoDevice;
  headless::DeviceState& dev = device(d);
  if (!dev.open) return kErrNoDevice;
  dev.lost = false;
  return kOk;
}

void deviceClose(Device d) {
  device(d) = {};
}

// Copies the whole key table; on an error the caller's array is left as it was.
int keyboardRead(uint8_t keys[256]) {
  if (keys == nullptr) return kErrInvalidParams;
  const int result = readable(Device::kKeyboard);
  if (result != kOk) return result;
  std::memcpy(keys, headless::state().keys, 256);
  return kOk;
}

uint8_t keyForLetter(char letter) {
  if (letter < 'A' || letter > 'Z') return 0;
  // Zero means no override, so setLetterKey() with code 0 gives the letter its US key back.
  const uint8_t chosen = headless::state().letterKeys[letter - 'A'];
  return chosen != 0 ? chosen : usKeyForLetter(letter);
}

int mouseRead(MouseState* out) {
  if (out == nullptr) return kErrInvalidParams;
  const int result = readable(Device::kMouse);
  if (result != kOk) return result;
  headless::State& s = headless::state();
  out->dx = s.mouseDx;
  out->dy = s.mouseDy;
  std::memcpy(out->buttons, s.mouseButtons, sizeof out->buttons);
  out->placed = s.mousePlaced;
  out->x = s.mouseX;
  out->y = s.mouseY;
  // Movement and placement are used up by a successful read: moves of 3 and 4 read as 7, then 0. A
  // failed read returns earlier and keeps them. Buttons are levels and stay until changed.
  s.mouseDx = 0;
  s.mouseDy = 0;
  s.mousePlaced = false;
  return kOk;
}

void textInputStart() {
  headless::state().textInput = true;
}

void textInputStop() {
  headless::state().textInput = false;
}

int joystickRead(JoystickState* out) {
  if (out == nullptr) return kErrInvalidParams;
  const int result = readable(Device::kJoystick);
  if (result != kOk) return result;
  const headless::State& s = headless::state();
  // Scaled at each read, so a new joystickConfigure() also applies to a stick already held over.
  out->x = scaleAxis(s.joystickRawX);
  out->y = scaleAxis(s.joystickRawY);
  std::memcpy(out->buttons, s.joystickButtons, sizeof out->buttons);
  return kOk;
}

int joystickConfigure(int minimum, int maximum, int deadZone) {
  // Checked before anything is stored, so a refused call keeps the old settings. An empty or
  // reversed range never reaches scaleAxis().
  if (minimum >= maximum || deadZone < 0 || deadZone > 10000) return kErrInvalidParams;
  headless::State& s = headless::state();
  s.joystickMin = minimum;
  s.joystickMax = maximum;
  s.joystickDeadZone = deadZone;
  return kOk;
}

namespace headless {

// The key stays down over any number of reads until released here; an 8-bit code cannot leave the
// 256-byte table.
void setKey(uint8_t code, bool held) {
  state().keys[code] = held ? kHeld : 0;
}

void moveMouse(int dx, int dy) {
  State& s = state();
  s.mouseDx += dx;
  s.mouseDy += dy;
}

void setMouseButton(int button, bool held) {
  if (button < 0 || button > 2) return;
  state().mouseButtons[button] = held ? kHeld : 0;
}

// A second placement before the next read replaces the first, and losing the focus drops it.
void placeMouse(int x, int y) {
  State& s = state();
  s.mousePlaced = true;
  s.mouseX = x;
  s.mouseY = y;
}

bool textInputActive() {
  return state().textInput;
}

// Only makes the joystick present: the program must still open it before reading.
void attachJoystick() {
  state().joystickAttached = true;
}

void setJoystick(int x, int y) {
  State& s = state();
  // Clamped so that scaleAxis() never passes the configured ends: 40000 counts as 32767.
  s.joystickRawX = x < -32768 ? -32768 : (x > 32767 ? 32767 : x);
  s.joystickRawY = y < -32768 ? -32768 : (y > 32767 ? 32767 : y);
}

void setJoystickButton(int button, bool held) {
  if (button < 0 || button > 1) return;
  state().joystickButtons[button] = held ? kHeld : 0;
}

void setLetterKey(char letter, uint8_t code) {
  if (letter >= 'A' && letter <= 'Z') state().letterKeys[letter - 'A'] = code;
}

}  // namespace headless

}  // namespace plat
