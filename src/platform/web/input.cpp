// Keyboard, mouse, touch and game controllers in the browser, read as
// immediate state. Keys are known by where they sit on the keyboard, and the
// letters they type are learnt from the key events, for typed names; the mouse
// moves relatively while the pointer is locked to the canvas, and a finger on
// the picture puts the pointer where it touches; controllers are read through
// the Gamepad API with the desktop's mapping.
#include <emscripten.h>

#include "platform/common/input_state.h"
#include "platform/common/letter_keys.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/result.h"
#include "platform/web/keymap.h"
#include "platform/web/web.h"

namespace plat {
namespace {

input::HeldKeys keys;
input::MouseEvents mouse;

// The key that types each letter, for typed names.
LetterKeys letterKeys;

// The letter of a KeyboardEvent.key that is one letter A..Z in either case.
char letterOf(const char* typed) {
  if (typed == nullptr || typed[0] == '\0' || typed[1] != '\0') return 0;
  return typedLetter(static_cast<unsigned char>(typed[0]));
}

}  // namespace

namespace web {

void inputFocusLost() {
  input::markFocusLost();
  // Keys let go of while away never send their key-up here.
  keys.clear();
  mouse.clear();
}

bool keyHeld(uint8_t code) {
  return keys.held[code];
}

}  // namespace web

int deviceOpen(Device device) {
  if (device == Device::kJoystick && vxGamepadConnected() == 0) return kErrNoDevice;
  input::markOpen(device);
  if (device == Device::kMouse) mouse.discardMotion();
  return kOk;
}

bool deviceAttached(Device device) {
  return device != Device::kJoystick || vxGamepadConnected() != 0;
}

int deviceAcquire(Device device) {
  if (!input::isOpen(device)) return kErrNoDevice;
  if (device == Device::kJoystick && vxGamepadConnected() == 0) return kErrNoDevice;
  if (device == Device::kMouse) mouse.discardMotion();
  input::markOpen(device);
  return kOk;
}

void deviceClose(Device device) {
  input::markClosed(device);
}

int keyboardRead(uint8_t out[256]) {
  return keys.read(out);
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
  return mouse.read(state);
}

int joystickRead(JoystickState* state) {
  const int result = input::startRead(state);
  if (result != kOk) return result;
  int32_t pad[8] = {};
  if (vxGamepadRead(pad) == 0) return kErrNoDevice;
  int x = pad[0];
  int y = pad[1];
  input::applyPad(pad[4] != 0, pad[5] != 0, pad[6] != 0, pad[7] != 0, &x, &y);
  input::finishRead(state, x, y, pad[2] != 0, pad[3] != 0);
  return kOk;
}

int joystickConfigure(int minimum, int maximum, int deadZone) {
  return input::configureAxes(minimum, maximum, deadZone);
}

}  // namespace plat

extern "C" {

EMSCRIPTEN_KEEPALIVE int vx_web_key(const char* code, const char* typed, int down, int repeat) {
  using namespace plat;
  const uint8_t key = web::keyCodeForDomCode(code != nullptr ? code : "");
  if (key == 0) return 0;
  const char letter = letterOf(typed);
  if (down != 0 && letter != 0) letterKeys.learn(key, letter);
  keys.set(key, down != 0);
  if (key == kKeyEscape && down != 0 && repeat == 0) web::escapeDown();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void vx_web_mouse_motion(int dx, int dy) {
  plat::mouse.dx += dx;
  plat::mouse.dy += dy;
}

EMSCRIPTEN_KEEPALIVE void vx_web_mouse_place(int x, int y) {
  plat::mouse.placed = true;
  plat::mouse.x = x;
  plat::mouse.y = y;
}

EMSCRIPTEN_KEEPALIVE void vx_web_type(int character, int down) {
  using namespace plat;
  uint8_t key = 0;
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  if (character >= 'A' && character <= 'Z') key = letterKeys.keyFor(static_cast<char>(character));
  if (character == ' ') key = kKeySpace;
  if (character == '\b') key = kKeyBack;
  if (character == '\r') key = kKeyReturn;
  keys.set(key, down != 0);
}

EMSCRIPTEN_KEEPALIVE void vx_web_mouse_button(int button, int down) {
  if (button < 0 || button > 2) return;
  plat::mouse.buttons[button] = down != 0;
}

}  // extern "C"
