// Keyboard, mouse and game controllers on Win32, read as immediate state.
// Keys are tracked by their scan codes from the window's key messages, so
// the game keys stay where they are on any layout; the mouse is read raw
// (WM_INPUT) and held inside the window while the game is active; XInput
// controllers come from whichever XInput DLL the system has, looked up at
// run time, and may be plugged in and out while the game runs. The letters
// of typed names are on the keys the player's layout has them on: learnt
// from the characters the keys type, asked of the system until then.
#include <xinput.h>

#include <cstring>
#include <cwctype>
#include <initializer_list>

#include "platform/common/input_state.h"
#include "platform/common/letter_keys.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/result.h"
#include "platform/win32/internal.h"

namespace plat {
namespace {

input::HeldKeys keys;
input::MouseEvents mouse;
bool absoluteKnown = false;  // remote desktops and tablets send positions, not moves
LONG lastAbsoluteX = 0;
LONG lastAbsoluteY = 0;
bool captured = false;

// ---- XInput ----

using XInputGetStateFn = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
constexpr ULONGLONG kScanIntervalMs = 1000;  // asking an empty slot is slow

XInputGetStateFn xinputGetState() {
  static const XInputGetStateFn function = [] {
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
      if (HMODULE module = LoadLibraryW(name)) {
        if (FARPROC found = GetProcAddress(module, "XInputGetState")) {
          return reinterpret_cast<XInputGetStateFn>(reinterpret_cast<void*>(found));
        }
      }
    }
    return static_cast<XInputGetStateFn>(nullptr);
  }();
  return function;
}

int controllerSlot = -1;  // the controller being read, -1 none
ULONGLONG lastScan = 0;
bool scanned = false;

bool readSlot(int slot, XINPUT_STATE* state) {
  XInputGetStateFn getState = xinputGetState();
  if (getState == nullptr || slot < 0) return false;
  std::memset(state, 0, sizeof(*state));
  return getState(static_cast<DWORD>(slot), state) == ERROR_SUCCESS;
}

// The first connected controller; the empty slots are asked at most once a
// second.
bool findController(bool force) {
  XINPUT_STATE state;
  if (readSlot(controllerSlot, &state)) return true;
  controllerSlot = -1;
  const ULONGLONG tick = GetTickCount64();
  if (!force && scanned && tick - lastScan < kScanIntervalMs) return false;
  scanned = true;
  lastScan = tick;
  for (int slot = 0; slot < XUSER_MAX_COUNT; ++slot) {
    if (readSlot(slot, &state)) {
      controllerSlot = slot;
      return true;
    }
  }
  return false;
}

// The key the current layout has `letter` on, as the system tells it; the
// US place when it cannot tell (no window yet, no such key, or one that
// needs Ctrl or Alt).
uint8_t layoutKeyForLetter(char letter) {
  const uint8_t usKey = usKeyForLetter(letter);
  if (usKey == 0 || !win::displayIsOpen()) return usKey;
  HKL layout = GetKeyboardLayout(0);
  const SHORT typed = VkKeyScanExW(static_cast<WCHAR>(std::towlower(letter)), layout);
  if (typed == -1 || (HIBYTE(typed) & ~1) != 0) return usKey;
  const UINT scan = MapVirtualKeyExW(LOBYTE(typed), MAPVK_VK_TO_VSC_EX, layout);
  if ((scan & 0xFF) == 0 || (scan & 0xFF) > 0x7F) return usKey;
  return static_cast<uint8_t>((scan & 0xFF) | ((scan & 0xFF00) == 0xE000 ? 0x80 : 0));
}

LetterKeys letterKeys(layoutKeyForLetter);
bool typing = false;  // a name is being typed

void discardMouseMotion() {
  mouse.discardMotion();
  absoluteKnown = false;
}

}  // namespace

uint8_t win::keyCodeOf(LPARAM lParam) {
  const uint32_t scan = (static_cast<uint32_t>(lParam) >> 16) & 0xFF;
  const bool extended = (lParam & (1 << 24)) != 0;
  if (scan == 0 || scan > 0x7F) return 0;
  return static_cast<uint8_t>(scan | (extended ? 0x80 : 0));
}

void win::inputKey(uint8_t code, bool down) {
  keys.set(code, down);
}

void win::inputHoldBackKey(uint8_t code) {
  keys.holdBack(code);
}

void win::inputTyped(WPARAM character, LPARAM lParam) {
  if (typing)
    letterKeys.learn(win::keyCodeOf(lParam), typedLetter(static_cast<uint32_t>(character)));
}

void win::inputLayoutChanged() {
  letterKeys.forget();
}

bool win::inputKeyHeld(uint8_t code) {
  return keys.held[code];
}

void win::inputRawMouse(LPARAM rawInput) {
  RAWINPUT input;
  UINT size = sizeof(input);
  if (GetRawInputData(reinterpret_cast<HRAWINPUT>(rawInput), RID_INPUT, &input, &size,
                      sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1) ||
      input.header.dwType != RIM_TYPEMOUSE) {
    return;
  }
  if (!win::windowActive()) return;
  const RAWMOUSE& m = input.data.mouse;
  if ((m.usFlags & MOUSE_MOVE_ABSOLUTE) != 0) {
    // Positions on 0 .. 65535 across the (virtual) screen.
    const bool virtualDesk = (m.usFlags & MOUSE_VIRTUAL_DESKTOP) != 0;
    const int width = GetSystemMetrics(virtualDesk ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
    const int height = GetSystemMetrics(virtualDesk ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
    if (absoluteKnown) {
      mouse.dx += MulDiv(m.lLastX - lastAbsoluteX, width, 65535);
      mouse.dy += MulDiv(m.lLastY - lastAbsoluteY, height, 65535);
    }
    lastAbsoluteX = m.lLastX;
    lastAbsoluteY = m.lLastY;
    absoluteKnown = true;
  } else {
    mouse.dx += m.lLastX;
    mouse.dy += m.lLastY;
  }
  const USHORT flags = m.usButtonFlags;
  const USHORT downs[3] = {RI_MOUSE_LEFT_BUTTON_DOWN, RI_MOUSE_RIGHT_BUTTON_DOWN,
                           RI_MOUSE_MIDDLE_BUTTON_DOWN};
  const USHORT ups[3] = {RI_MOUSE_LEFT_BUTTON_UP, RI_MOUSE_RIGHT_BUTTON_UP,
                         RI_MOUSE_MIDDLE_BUTTON_UP};
  for (int b = 0; b < 3; ++b) {
    if ((flags & downs[b]) != 0) mouse.buttons[b] = true;
    if ((flags & ups[b]) != 0) mouse.buttons[b] = false;
  }
}

void win::inputFocusLost() {
  input::markFocusLost();
  keys.clear();
  mouse.clear();
  discardMouseMotion();
}

void win::inputUpdateMouseCapture() {
  HWND window = win::window();
  RECT client;
  if (window != nullptr && win::windowActive() && win::displayIsOpen() &&
      GetClientRect(window, &client) != 0 && client.right > 0 && client.bottom > 0) {
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    MapWindowPoints(window, nullptr, corners, 2);
    const RECT area{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ClipCursor(&area);
    captured = true;
  } else if (captured) {
    ClipCursor(nullptr);
    captured = false;
  }
}

int deviceOpen(Device device) {
  if (device == Device::kJoystick && !findController(true)) return kErrNoDevice;
  if (device == Device::kMouse) discardMouseMotion();
  input::markOpen(device);
  return kOk;
}

bool deviceAttached(Device device) {
  if (device != Device::kJoystick) return true;
  return findController(false);
}

int deviceAcquire(Device device) {
  if (!input::isOpen(device)) return kErrNoDevice;
  // A controller pulled out and plugged in again is taken back here.
  if (device == Device::kJoystick && !findController(true)) return kErrNoDevice;
  if (device == Device::kMouse) discardMouseMotion();
  input::markOpen(device);
  return kOk;
}

void deviceClose(Device device) {
  input::markClosed(device);
  if (device == Device::kJoystick) controllerSlot = -1;
}

int keyboardRead(uint8_t out[256]) {
  return keys.read(out);
}

uint8_t keyForLetter(char letter) {
  return letterKeys.keyFor(letter);
}

int mouseRead(MouseState* state) {
  return mouse.read(state);
}

// Typed names come from the keys themselves (keyForLetter): while a name is
// typed, the characters the keys type teach which key has which letter. The
// window has no text field whose on-screen keyboard these could show.
void textInputStart() {
  typing = true;
}

void textInputStop() {
  typing = false;
}

int joystickRead(JoystickState* state) {
  const int result = input::startRead(state);
  if (result != kOk) return result;
  XINPUT_STATE pad;
  if (!readSlot(controllerSlot, &pad)) {
    controllerSlot = -1;
    return kErrNoDevice;
  }
  const XINPUT_GAMEPAD& g = pad.Gamepad;
  int x = g.sThumbLX;
  // XInput's stick points up for positive values, the game's down.
  int y = g.sThumbLY == -32768 ? 32767 : -g.sThumbLY;
  const auto button = [&](WORD mask) { return (g.wButtons & mask) != 0; };
  input::applyPad(button(XINPUT_GAMEPAD_DPAD_LEFT), button(XINPUT_GAMEPAD_DPAD_RIGHT),
                  button(XINPUT_GAMEPAD_DPAD_UP), button(XINPUT_GAMEPAD_DPAD_DOWN), &x, &y);
  input::finishRead(state, x, y, button(XINPUT_GAMEPAD_A), button(XINPUT_GAMEPAD_B));
  return kOk;
}

int joystickConfigure(int minimum, int maximum, int deadZone) {
  return input::configureAxes(minimum, maximum, deadZone);
}

}  // namespace plat
