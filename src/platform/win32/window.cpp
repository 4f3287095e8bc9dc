// The program's window and its message queue on Win32. The real window
// belongs to the display (it appears with displayOpen), so that a machine
// without a screen gets as far as the display set-up, which reports the
// failure. It is shown in full screen (a
// borderless window over its monitor) or as a framed, resizable window,
// as chosen in an earlier run; Alt+Enter and F11 switch between the two and
// the choice is remembered in the display settings file. Files dropped on
// the window become kFileDropped messages.
#include <algorithm>
#include <string>

#include "platform/common/display_choice.h"
#include "platform/common/message_queue.h"
#include "platform/keycodes.h"
#include "platform/system.h"
#include "platform/video.h"
#include "platform/win32/dropped_files.h"
#include "platform/win32/internal.h"
#include "platform/win32/key_strokes.h"
#include "platform/win32_shared/unicode.h"
#include "platform/window.h"

namespace plat {
namespace {

constexpr const wchar_t* kClassName = L"VorlanxWindow";
constexpr DWORD kFramedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFullScreenStyle = WS_POPUP;
constexpr UINT kBaseDpi = 96;

std::wstring title;
HWND hwnd = nullptr;  // made when the display opens
bool created = false;
bool active = true;  // the program starts active, as the shell assumes
bool escapePressed = false;
bool fullScreen = false;
bool switching = false;  // while the mode changes, sizes are not remembered
bool sizing = false;     // while the player drags an edge: the size is kept at the end
DisplayChoice choice;

// The window's dots per inch: window sizes are remembered at 96, so that a
// window keeps its size on the desk from one monitor to another.
UINT dpiOf(HWND of) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const UINT dpi = getDpi != nullptr && of != nullptr ? getDpi(of) : 0;
  return dpi != 0 ? dpi : kBaseDpi;
}

// The outer rectangle of a framed window whose client area is w x h.
RECT framedRect(int width, int height, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  RECT rect{0, 0, width, height};
  if (adjust == nullptr || adjust(&rect, kFramedStyle, FALSE, 0, dpi) == 0) {
    AdjustWindowRectEx(&rect, kFramedStyle, FALSE, 0);
  }
  return rect;
}

MONITORINFO monitorOf(HWND of) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(of, MONITOR_DEFAULTTONEAREST), &info);
  return info;
}

void applyMode(bool full) {
  if (hwnd == nullptr) return;
  switching = true;
  const MONITORINFO monitor = monitorOf(hwnd);
  if (full) {
    const RECT& area = monitor.rcMonitor;
    SetWindowLongPtrW(hwnd, GWL_STYLE, kFullScreenStyle | WS_VISIBLE);
    SetWindowPos(hwnd, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
  } else {
    const UINT dpi = dpiOf(hwnd);
    const int width = MulDiv(choice.settings().windowWidth, static_cast<int>(dpi), kBaseDpi);
    const int height = MulDiv(choice.settings().windowHeight, static_cast<int>(dpi), kBaseDpi);
    const RECT outer = framedRect(width, height, dpi);
    const RECT& work = monitor.rcWork;
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    const int x = work.left + std::max<int>(0, (work.right - work.left - outerWidth) / 2);
    const int y = work.top + std::max<int>(0, (work.bottom - work.top - outerHeight) / 2);
    SetWindowLongPtrW(hwnd, GWL_STYLE, kFramedStyle | WS_VISIBLE);
    SetWindowPos(hwnd, HWND_NOTOPMOST, x, y, outerWidth, outerHeight,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
  }
  fullScreen = full;
  switching = false;
  win::inputUpdateMouseCapture();
}

void toggleFullScreen() {
  if (hwnd == nullptr || !win::displayIsOpen()) return;
  const DisplaySettings settings = choice.switched(fullScreen);
  applyMode(settings.fullScreen);
  choice.remember(settings);
}

// A framed window resized by the player is the size to come back to.
void windowResized() {
  if (fullScreen || switching || sizing || hwnd == nullptr || IsIconic(hwnd)) return;
  RECT client;
  if (GetClientRect(hwnd, &client) == 0) return;
  const int dpi = static_cast<int>(dpiOf(hwnd));
  const RECT& monitor = monitorOf(hwnd).rcMonitor;
  choice.windowResized(MulDiv(client.right, kBaseDpi, dpi), MulDiv(client.bottom, kBaseDpi, dpi),
                       MulDiv(monitor.right - monitor.left, kBaseDpi, dpi),
                       MulDiv(monitor.bottom - monitor.top, kBaseDpi, dpi));
}

void setActive(bool nowActive) {
  if (nowActive == active) {
    win::inputUpdateMouseCapture();
    return;
  }
  active = nowActive;
  if (!active) {
    win::inputFocusLost();
    // Another program has the screen now: the display's pictures are gone,
    // as with a full-screen display taken away. The game restores the
    // display and each picture reloads itself.
    if (win::displayIsOpen()) surfacesMarkAllLost();
  }
  win::inputUpdateMouseCapture();
  messages::post(MessageType::kActivate, active ? 1 : 0);
}

// The window is active while it is the foreground window and not minimised
// (asked when it is first shown; afterwards its messages say).
void updateActive() {
  setActive(hwnd != nullptr && GetForegroundWindow() == hwnd && IsIconic(hwnd) == 0);
}

bool altHeld() {
  return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

LRESULT keyDown(UINT message, WPARAM wParam, LPARAM lParam) {
  const uint8_t code = win::keyCodeOf(lParam);
  const bool repeat = (lParam & (1 << 30)) != 0;
  const bool enter = code == kKeyReturn || code == kKeyPadEnter;
  // Alt+Enter (either Enter key) and F11 switch the display. They are the
  // display's own keys: the game does not see them.
  if (!repeat && (code == kKeyF11 || (enter && altHeld()))) {
    win::inputHoldBackKey(code);
    toggleFullScreen();
    return 0;
  }
  win::inputKey(code, true);
  if (code == kKeyEscape && !repeat) {
    escapePressed = true;
    messages::post(MessageType::kEscapeKeyDown, 0);
  }
  // Alt+F4 closes the window as everywhere else.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4)
    return DefWindowProcW(hwnd, message, wParam, lParam);
  return 0;
}

LRESULT CALLBACK windowProcedure(HWND of, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // Active unless deactivated or minimised (the high word).
      setActive(LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0);
      break;
    case WM_ACTIVATEAPP:
      if (wParam == FALSE) setActive(false);
      break;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) {
        setActive(false);
      } else {
        if (GetActiveWindow() == of) setActive(true);  // restored while it has the focus
        windowResized();
        win::inputUpdateMouseCapture();
        InvalidateRect(of, nullptr, FALSE);
      }
      return 0;
    case WM_MOVE:
      win::inputUpdateMouseCapture();
      return 0;
    // A drag of the window's edge sends a size at every step: the file is
    // written once, when the drag ends.
    case WM_ENTERSIZEMOVE:
      sizing = true;
      return 0;
    case WM_EXITSIZEMOVE:
      sizing = false;
      windowResized();
      return 0;
    case WM_GETMINMAXINFO: {
      const UINT dpi = dpiOf(of);
      const RECT outer = framedRect(MulDiv(kMinWindowWidth, static_cast<int>(dpi), kBaseDpi),
                                    MulDiv(kMinWindowHeight, static_cast<int>(dpi), kBaseDpi), dpi);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize.x = outer.right - outer.left;
      limits->ptMinTrackSize.y = outer.bottom - outer.top;
      return 0;
    }
    case WM_DPICHANGED:
      if (fullScreen) {
        applyMode(true);
      } else {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(of, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_CLOSE:
      if (!messages::closeWaits()) messages::post(MessageType::kClose, 0);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return keyDown(message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      win::inputKey(win::keyCodeOf(lParam), false);
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      win::inputTyped(wParam, lParam);
      return 0;  // no beep for Alt+Enter
    case WM_INPUTLANGCHANGE:
      win::inputLayoutChanged();
      break;
    case WM_MENUCHAR:
      return MAKELRESULT(0, MNC_CLOSE);
    case WM_SYSCOMMAND:
      // Alt alone would open the window menu and take the keys that follow;
      // no screen saver starts while the game has the focus.
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
      if (active && ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER)) {
        return 0;
      }
      break;
    case WM_DROPFILES:
      win::postDroppedFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_INPUT:
      win::inputRawMouse(lParam);
      break;  // the system frees the input
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_ERASEBKGND:
      return 1;  // the display paints every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(of, &paint);
      if (dc != nullptr) win::displayRepaint(dc);
      EndPaint(of, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(of, message, wParam, lParam);
}

win::KeyStroke strokeOf(const MSG& message) {
  const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  return {down || up, down, win::keyCodeOf(message.lParam), static_cast<uint32_t>(message.time)};
}

// True for the left Ctrl that Windows sends along with AltGr: the message
// behind it in the queue is AltGr's, with the same time.
bool madeUpByAltGr(const MSG& message) {
  const win::KeyStroke stroke = strokeOf(message);
  if (!stroke.isKey || stroke.code != kKeyLeftControl) return false;
  MSG next;
  return PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE) != 0 &&
         win::isAltGrControl(stroke, strokeOf(next));
}

// Moves every waiting system message into the queue.
void gather() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
    if (message.message == WM_QUIT) {
      messages::post(MessageType::kQuit, static_cast<int>(message.wParam));
      continue;
    }
    if (madeUpByAltGr(message)) continue;
    // The characters of key presses, which teach the letters of typed names.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

// Waits for system messages until one of ours is queued. False when there is
// no window that could ever send one.
bool messages::waitForMessage() {
  gather();
  while (messages::empty()) {
    if (hwnd == nullptr) return false;  // nothing could ever arrive
    WaitMessage();
    gather();
  }
  return true;
}

HWND win::window() {
  return hwnd;
}

bool win::windowActive() {
  return active && hwnd != nullptr;
}

void win::windowShown() {
  applyMode(choice.load().fullScreen);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
  updateActive();
}

void win::windowApplyMode(bool full) {
  applyMode(full);
}

bool win::windowOpen() {
  if (hwnd != nullptr) return true;
  if (!created) return false;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  hwnd = CreateWindowExW(0, kClassName, title.c_str(), kFramedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         800, 600, nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) return false;
  // The mouse's own movement, unaccelerated and unbounded by the screen.
  RAWINPUTDEVICE mouse{};
  mouse.usUsagePage = 0x01;  // generic desktop
  mouse.usUsage = 0x02;      // mouse
  mouse.hwndTarget = hwnd;
  if (RegisterRawInputDevices(&mouse, 1, sizeof(mouse)) == 0) {
    debugOutput("window: no raw mouse input\n");
  }
  // Files dropped from the desktop arrive as WM_DROPFILES (a recording to watch).
  DragAcceptFiles(hwnd, TRUE);
  fullScreen = false;
  return true;
}

bool windowCreate(const char* windowTitle) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClassName;
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  title = win::widen(windowTitle != nullptr ? windowTitle : "");
  created = true;
  active = true;
  escapePressed = false;
  return true;
}

void windowDestroy() {
  if (!created) return;
  created = false;
  if (hwnd != nullptr) {
    HWND gone = hwnd;
    hwnd = nullptr;
    win::inputUpdateMouseCapture();
    DestroyWindow(gone);
  }
  messages::post(MessageType::kDestroy, 0);
}

bool messagePending() {
  gather();
  return !messages::empty();
}

void messageWait() {
  messages::waitForMessage();
}

bool escapeKeyPolled() {
  gather();
  const bool result = win::inputKeyHeld(kKeyEscape) || escapePressed;
  escapePressed = false;
  return result;
}

}  // namespace plat
