// Keyboard, mouse, touch and game controllers in the browser, read as
// immediate state. Keys are known by where they sit on the keyboard, and the
// letters they type are learnt from the key events, for typed names; the mouse
// moves relatively while the pointer is locked to the canvas, and a finger on
// the picture puts the pointer where it touches; controllers are read through
// the Gamepad API with the desktop's mapping.
#include <emscripten.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/result.h"
#include "platform/web/keymap.h"
#include "platform/web/letter_keys.h"
#include "platform/web/web.h"

namespace plat {
namespace {

struct DeviceState {
  bool open = false;
  bool lost = false;  // the page lost the focus since the device was acquired
};

DeviceState keyboard;
DeviceState mouse;
DeviceState joystick;

uint8_t keys[256] = {};
int mouseDx = 0;
int mouseDy = 0;
uint8_t mouseButtons[3] = {};
bool mousePlaced = false;
int mouseX = 0;
int mouseY = 0;

// The key that types each letter, for typed names.
web::LetterKeys letterKeys;

// The letter of a KeyboardEvent.key that is one letter A..Z in either case.
char letterOf(const char* typed) {
  if (typed == nullptr || typed[0] == '\0' || typed[1] != '\0') return 0;
  const char c = typed[0];
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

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

// A raw axis (-32768 .. 32767) on the configured range, as on the desktop:
// the centre inside the dead zone, a straight line from there to the end.
int scaleAxis(int raw) {
  const double deflection = std::fmax(-1.0, std::fmin(1.0, raw / 32767.0));
  const double deadZone = axisDeadZone / 10000.0;
  const double centre = (axisMinimum + axisMaximum) / 2.0;
  const double magnitude = std::fabs(deflection);
  if (magnitude <= deadZone || deadZone >= 1.0) return static_cast<int>(std::lround(centre));
  const double outside = (magnitude - deadZone) / (1.0 - deadZone);
  const double end = deflection > 0 ? axisMaximum : axisMinimum;
  return static_cast<int>(std::lround(centre + outside * (end - centre)));
}

}  // namespace

namespace web {

void inputFocusLost() {
  for (DeviceState* device : {&keyboard, &mouse, &joystick}) {
    if (device->open) device->lost = true;
  }
  // Keys let go of while away never send their key-up here.
  std::memset(keys, 0, sizeof keys);
  std::memset(mouseButtons, 0, sizeof mouseButtons);
  mouseDx = 0;
  mouseDy = 0;
  mousePlaced = false;
}

bool keyHeld(uint8_t code) {
  return keys[code] != 0;
}

}  // namespace web

int deviceOpen(Device device) {
  if (device == Device::kJoystick && vxGamepadConnected() == 0) return kErrNoDevice;
  DeviceState& state = stateOf(device);
  state.open = true;
  state.lost = false;
  if (device == Device::kMouse) mouseDx = mouseDy = 0;
  return kOk;
}

bool deviceAttached(Device device) {
  return device != Device::kJoystick || vxGamepadConnected() != 0;
}

int deviceAcquire(Device device) {
  DeviceState& state = stateOf(device);
  if (!state.open) return kErrNoDevice;
  if (device == Device::kJoystick && vxGamepadConnected() == 0) return kErrNoDevice;
  if (device == Device::kMouse) mouseDx = mouseDy = 0;
  state.lost = false;
  return kOk;
}

void deviceClose(Device device) {
  stateOf(device) = DeviceState{};
}

int keyboardRead(uint8_t out[256]) {
  if (out == nullptr) return kErrInvalidParams;
  std::memset(out, 0, 256);
  const int result = readable(keyboard);
  if (result != kOk) return result;
  std::memcpy(out, keys, sizeof keys);
  return kOk;
}

uint8_t keyForLetter(char letter) {
  // The browser does not tell which key types a letter before it is typed:
  // a letter is at its US place until a key is seen typing it.
  return letterKeys.keyFor(letter);
}

void textInputStart() {
  vxTextInput(1);
}

void textInputStop() {
  vxTextInput(0);
}

int mouseRead(MouseState* state) {
  if (state == nullptr) return kErrInvalidParams;
  *state = MouseState{};
  const int result = readable(mouse);
  if (result != kOk) return result;
  state->dx = mouseDx;
  state->dy = mouseDy;
  std::memcpy(state->buttons, mouseButtons, sizeof mouseButtons);
  state->placed = mousePlaced;
  state->x = mouseX;
  state->y = mouseY;
  mouseDx = 0;
  mouseDy = 0;
  mousePlaced = false;
  return kOk;
}

int joystickRead(JoystickState* state) {
  if (state == nullptr) return kErrInvalidParams;
  *state = JoystickState{};
  const int result = readable(joystick);
  if (result != kOk) return result;
  int32_t pad[8] = {};
  if (vxGamepadRead(pad) == 0) return kErrNoDevice;
  int x = pad[0];
  int y = pad[1];
  // A held direction pad counts as the stick pushed all the way that way.
  if (pad[4] != pad[5]) x = pad[4] != 0 ? -32768 : 32767;
  if (pad[6] != pad[7]) y = pad[6] != 0 ? -32768 : 32767;
  state->x = scaleAxis(x);
  state->y = scaleAxis(y);
  state->buttons[0] = pad[2] != 0 ? kHeld : 0;
  state->buttons[1] = pad[3] != 0 ? kHeld : 0;
  return kOk;
}

int joystickConfigure(int minimum, int maximum, int deadZone) {
  if (minimum >= maximum || deadZone < 0 || deadZone > 10000) return kErrInvalidParams;
  axisMinimum = minimum;
  axisMaximum = maximum;
  axisDeadZone = deadZone;
  return kOk;
}

}  // namespace plat

extern "C" {

EMSCRIPTEN_KEEPALIVE int vx_web_key(const char* code, const char* typed, int down, int repeat) {
  using namespace plat;
  const uint8_t key = web::keyCodeForDomCode(code != nullptr ? code : "");
  if (key == 0) return 0;
  const char letter = letterOf(typed);
  if (down != 0 && letter != 0) letterKeys.learn(key, letter);
  keys[key] = down != 0 ? kHeld : 0;
  if (key == kKeyEscape && down != 0 && repeat == 0) web::escapeDown();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void vx_web_mouse_motion(int dx, int dy) {
  plat::mouseDx += dx;
  plat::mouseDy += dy;
}

EMSCRIPTEN_KEEPALIVE void vx_web_mouse_place(int x, int y) {
  plat::mousePlaced = true;
  plat::mouseX = x;
  plat::mouseY = y;
}

EMSCRIPTEN_KEEPALIVE void vx_web_type(int character, int down) {
  using namespace plat;
  uint8_t key = 0;
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  if (character >= 'A' && character <= 'Z') key = letterKeys.keyFor(static_cast<char>(character));
  if (character == ' ') key = kKeySpace;
  if (character == '\b') key = kKeyBack;
  if (character == '\r') key = kKeyReturn;
  if (key != 0) keys[key] = down != 0 ? kHeld : 0;
}

EMSCRIPTEN_KEEPALIVE void vx_web_mouse_button(int button, int down) {
  if (button < 0 || button > 2) return;
  plat::mouseButtons[button] = down != 0 ? plat::kHeld : 0;
}

}  // extern "C"
