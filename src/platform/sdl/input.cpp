// Keyboard, mouse and joystick on SDL, read as immediate state.
#include "platform/input.h"
#include "platform/common/input_state.h"
#include "platform/keycodes.h"
#include "platform/result.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/keymap.h"

namespace plat {
namespace {

bool joysticksStarted = false;
SDL_GameController* controller = nullptr;  // set when the joystick is a game controller
SDL_Joystick* stick = nullptr;             // the opened joystick (a controller's own too)

// Keys that switched the display, left out of the key table until released.
bool heldBack[SDL_NUM_SCANCODES] = {};

bool startJoysticks() {
  if (!joysticksStarted) {
    joysticksStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
  }
  return joysticksStarted;
}

void closeJoystick() {
  if (controller != nullptr) {
    SDL_GameControllerClose(controller);
  } else if (stick != nullptr) {
    SDL_JoystickClose(stick);
  }
  controller = nullptr;
  stick = nullptr;
}

// Opens the first joystick that opens, as a game controller when SDL knows
// its layout (then the left stick, the d-pad and the A and B buttons are
// read; a plain joystick gives its first two axes, its first hat and buttons).
bool openFirstJoystick() {
  if (stick != nullptr && SDL_JoystickGetAttached(stick)) return true;
  // One pulled out is let go of here too, even before its removal event.
  closeJoystick();
  if (!startJoysticks()) return false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      controller = SDL_GameControllerOpen(i);
      if (controller != nullptr) {
        stick = SDL_GameControllerGetJoystick(controller);
        return true;
      }
    }
    stick = SDL_JoystickOpen(i);
    if (stick != nullptr) return true;
  }
  return false;
}

// Forgets mouse movement gathered while the game was not reading.
void discardMouseMotion() {
  SDL_GetRelativeMouseState(nullptr, nullptr);
}

}  // namespace

void sdl::inputFocusLost() {
  input::markFocusLost();
}

void sdl::inputHoldBackKey(SDL_Scancode scancode) {
  if (scancode >= 0 && scancode < SDL_NUM_SCANCODES) heldBack[scancode] = true;
}

void sdl::inputKeyReleased(SDL_Scancode scancode) {
  if (scancode >= 0 && scancode < SDL_NUM_SCANCODES) heldBack[scancode] = false;
}

void sdl::inputJoystickRemoved(SDL_JoystickID instance) {
  if (stick != nullptr && SDL_JoystickInstanceID(stick) == instance) closeJoystick();
}

int deviceOpen(Device device) {
  if (device == Device::kJoystick && !openFirstJoystick()) return kErrNoDevice;
  if (device == Device::kMouse) discardMouseMotion();
  input::markOpen(device);
  return kOk;
}

bool deviceAttached(Device device) {
  if (device != Device::kJoystick) return true;
  if (stick != nullptr && SDL_JoystickGetAttached(stick)) return true;
  return startJoysticks() && SDL_NumJoysticks() > 0;
}

int deviceAcquire(Device device) {
  if (!input::isOpen(device)) return kErrNoDevice;
  // A joystick pulled out and plugged in again is taken back here.
  if (device == Device::kJoystick && !openFirstJoystick()) return kErrNoDevice;
  if (device == Device::kMouse) discardMouseMotion();
  input::markOpen(device);
  return kOk;
}

void deviceClose(Device device) {
  input::markClosed(device);
  if (device == Device::kJoystick) closeJoystick();
}

int keyboardRead(uint8_t keys[256]) {
  const int result = input::startRead(keys);
  if (result != kOk) return result;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (state == nullptr) return kErrNoDevice;
  if (count > sdl::kMappedScancodes) count = sdl::kMappedScancodes;
  for (int scancode = 0; scancode < count; ++scancode) {
    // A release may have gone unseen (the focus was elsewhere): the state says.
    if (heldBack[scancode] && state[scancode] == 0) heldBack[scancode] = false;
    if (heldBack[scancode]) continue;
    const uint8_t code = sdl::keyCodeForScancode(scancode);
    if (state[scancode] != 0 && code != 0) keys[code] = kHeld;
  }
  return kOk;
}

uint8_t keyForLetter(char letter) {
  const uint8_t usKey = usKeyForLetter(letter);
  if (usKey == 0 || SDL_WasInit(SDL_INIT_VIDEO) == 0) return usKey;
  // SDL names the layout's letters by their lower-case characters.
  const SDL_Keycode typed = SDLK_a + (letter - 'A');
  const uint8_t key = sdl::keyCodeForScancode(SDL_GetScancodeFromKey(typed));
  return key != 0 ? key : usKey;
}

int mouseRead(MouseState* state) {
  const int result = input::startRead(state);
  if (result != kOk) return result;
  int dx = 0;
  int dy = 0;
  const Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
  state->dx = dx;
  state->dy = dy;
  state->buttons[0] = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0 ? kHeld : 0;
  state->buttons[1] = (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0 ? kHeld : 0;
  state->buttons[2] = (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) != 0 ? kHeld : 0;
  return kOk;
}

// On the desktop this tells SDL where typed text is wanted (input methods,
// and the on-screen keyboard of a touch-only machine).
void textInputStart() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void textInputStop() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

int joystickRead(JoystickState* state) {
  const int result = input::startRead(state);
  if (result != kOk) return result;
  if (stick == nullptr || !SDL_JoystickGetAttached(stick)) return kErrNoDevice;
  int x = 0;
  int y = 0;
  bool first = false;
  bool second = false;
  if (controller != nullptr) {
    x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    first = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_A) != 0;
    second = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_B) != 0;
    const auto held = [](SDL_GameControllerButton button) {
      return SDL_GameControllerGetButton(controller, button) != 0;
    };
    input::applyPad(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                    held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN), &x,
                    &y);
  } else {
    x = SDL_JoystickGetAxis(stick, 0);
    y = SDL_JoystickGetAxis(stick, 1);
    first = SDL_JoystickGetButton(stick, 0) != 0;
    second = SDL_JoystickGetButton(stick, 1) != 0;
    if (SDL_JoystickNumHats(stick) > 0) {
      const Uint8 hat = SDL_JoystickGetHat(stick, 0);
      input::applyPad((hat & SDL_HAT_LEFT) != 0, (hat & SDL_HAT_RIGHT) != 0,
                      (hat & SDL_HAT_UP) != 0, (hat & SDL_HAT_DOWN) != 0, &x, &y);
    }
  }
  input::finishRead(state, x, y, first, second);
  return kOk;
}

int joystickConfigure(int minimum, int maximum, int deadZone) {
  return input::configureAxes(minimum, maximum, deadZone);
}

}  // namespace plat
