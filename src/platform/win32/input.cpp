// Keyboard, mouse and game controllers on Win32, read as immediate state.
// Keys are tracked by their scan codes from the window's key messages, so
// the game keys stay where they are on any layout; the mouse is read raw
// (WM_INPUT) and held inside the window while the game is active; XInput
// controllers come from whichever XInput DLL the system has, looked up at
// run time, and may be plugged in and out while the game runs.
#include <xinput.h>

#include <cmath>
#include <cstring>
#include <cwctype>
#include <initializer_list>

#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/result.h"
#include "platform/win32/internal.h"

namespace plat {
namespace {

struct DeviceState {
  bool open = false;
  bool lost = false;  // the window lost the focus since the device was acquired
};

DeviceState keyboard;
DeviceState mouse;
DeviceState joystick;

bool held[256] = {};
bool heldBack[256] = {};  // keys that switched the display, up until released

int mouseDx = 0;
int mouseDy = 0;
bool mouseButtons[3] = {};
bool absoluteKnown = false;  // remote desktops and tablets send positions, not moves
LONG lastAbsoluteX = 0;
LONG lastAbsoluteY = 0;
bool captured = false;

int axisMinimum = -1000;
int axisMaximum = 1000;
int axisDeadZone = 1000;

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

// Maps a raw axis reading (-32768 .. 32767) onto the configured range: the
// centre inside the dead zone, and outside it a straight line from the centre
// at the dead zone's edge to the range's end at full deflection.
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

// A held direction pad counts as the stick pushed all the way that way.
void applyPad(bool left, bool right, bool up, bool down, int* x, int* y) {
  if (left != right) *x = left ? -32768 : 32767;
  if (up != down) *y = up ? -32768 : 32767;
}

int readable(const DeviceState& device) {
  if (!device.open) return kErrNoDevice;
  if (device.lost) return kErrInputLost;
  return kOk;
}

void discardMouseMotion() {
  mouseDx = 0;
  mouseDy = 0;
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
  if (code == 0) return;
  held[code] = down;
  if (!down) heldBack[code] = false;
}

void win::inputHoldBackKey(uint8_t code) {
  if (code != 0) heldBack[code] = true;
}

bool win::inputKeyHeld(uint8_t code) {
  return held[code];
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
      mouseDx += MulDiv(m.lLastX - lastAbsoluteX, width, 65535);
      mouseDy += MulDiv(m.lLastY - lastAbsoluteY, height, 65535);
    }
    lastAbsoluteX = m.lLastX;
    lastAbsoluteY = m.lLastY;
    absoluteKnown = true;
  } else {
    mouseDx += m.lLastX;
    mouseDy += m.lLastY;
  }
  const USHORT flags = m.usButtonFlags;
  const USHORT downs[3] = {RI_MOUSE_LEFT_BUTTON_DOWN, RI_MOUSE_RIGHT_BUTTON_DOWN,
                           RI_MOUSE_MIDDLE_BUTTON_DOWN};
  const USHORT ups[3] = {RI_MOUSE_LEFT_BUTTON_UP, RI_MOUSE_RIGHT_BUTTON_UP,
                         RI_MOUSE_MIDDLE_BUTTON_UP};
  for (int b = 0; b < 3; ++b) {
    if ((flags & downs[b]) != 0) mouseButtons[b] = true;
    if ((flags & ups[b]) != 0) mouseButtons[b] = false;
  }
}

void win::inputFocusLost() {
  for (DeviceState* device : {&keyboard, &mouse, &joystick}) {
    if (device->open) device->lost = true;
  }
  std::memset(held, 0, sizeof(held));
  std::memset(heldBack, 0, sizeof(heldBack));
  std::memset(mouseButtons, 0, sizeof(mouseButtons));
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
  DeviceState& state = stateOf(device);
  if (device == Device::kJoystick && !findController(true)) return kErrNoDevice;
  if (device == Device::kMouse) discardMouseMotion();
  state.open = true;
  state.lost = false;
  return kOk;
}

bool deviceAttached(Device device) {
  if (device != Device::kJoystick) return true;
  return findController(false);
}

int deviceAcquire(Device device) {
  DeviceState& state = stateOf(device);
  if (!state.open) return kErrNoDevice;
  // A controller pulled out and plugged in again is taken back here.
  if (device == Device::kJoystick && !findController(true)) return kErrNoDevice;
  if (device == Device::kMouse) discardMouseMotion();
  state.lost = false;
  return kOk;
}

void deviceClose(Device device) {
  DeviceState& state = stateOf(device);
  state.open = false;
  state.lost = false;
  if (device == Device::kJoystick) controllerSlot = -1;
}

int keyboardRead(uint8_t keys[256]) {
  if (keys == nullptr) return kErrInvalidParams;
  std::memset(keys, 0, 256);
  const int result = readable(keyboard);
  if (result != kOk) return result;
  for (int code = 1; code < 256; ++code) {
    if (held[code] && !heldBack[code]) keys[code] = kHeld;
  }
  return kOk;
}

uint8_t keyForLetter(char letter) {
  const uint8_t usKey = usKeyForLetter(letter);
  if (usKey == 0 || !win::displayIsOpen()) return usKey;
  HKL layout = GetKeyboardLayout(0);
  const SHORT typed = VkKeyScanExW(static_cast<WCHAR>(std::towlower(letter)), layout);
  // No key, or one that needs Ctrl or Alt besides Shift.
  if (typed == -1 || (HIBYTE(typed) & ~1) != 0) return usKey;
  const UINT scan = MapVirtualKeyExW(LOBYTE(typed), MAPVK_VK_TO_VSC_EX, layout);
  if ((scan & 0xFF) == 0 || (scan & 0xFF) > 0x7F) return usKey;
  return static_cast<uint8_t>((scan & 0xFF) | ((scan & 0xFF00) == 0xE000 ? 0x80 : 0));
}

int mouseRead(MouseState* state) {
  if (state == nullptr) return kErrInvalidParams;
  *state = MouseState{};
  const int result = readable(mouse);
  if (result != kOk) return result;
  state->dx = mouseDx;
  state->dy = mouseDy;
  mouseDx = 0;
  mouseDy = 0;
  for (int b = 0; b < 3; ++b) state->buttons[b] = mouseButtons[b] ? kHeld : 0;
  return kOk;
}

// Typed names come from the keys themselves (keyForLetter), so the window
// has no text field whose on-screen keyboard these could show or hide.
void textInputStart() {}

void textInputStop() {}

int joystickRead(JoystickState* state) {
  if (state == nullptr) return kErrInvalidParams;
  *state = JoystickState{};
  const int result = readable(joystick);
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
  applyPad(button(XINPUT_GAMEPAD_DPAD_LEFT), button(XINPUT_GAMEPAD_DPAD_RIGHT),
           button(XINPUT_GAMEPAD_DPAD_UP), button(XINPUT_GAMEPAD_DPAD_DOWN), &x, &y);
  state->x = scaleAxis(x);
  state->y = scaleAxis(y);
  state->buttons[0] = button(XINPUT_GAMEPAD_A) ? kHeld : 0;
  state->buttons[1] = button(XINPUT_GAMEPAD_B) ? kHeld : 0;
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
