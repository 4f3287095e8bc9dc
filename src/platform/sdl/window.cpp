// The window's message queue on SDL: system events become our few messages.
//
// The real SDL window belongs to the display (it appears with displayOpen), so
// that a machine without a display gets as far as the display set-up, which
// reports the failure. Here live the title, the events that become messages,
// the focus state, the Escape key, and the switch between full screen and a
// window (Alt+Enter or F11), whose choice and window size are remembered in a
// file.
#include <string>

#include "platform/common/display_choice.h"
#include "platform/common/message_queue.h"
#include "platform/sdl/internal.h"
#include "platform/system.h"
#include "platform/video.h"
#include "platform/window.h"

namespace plat {
namespace {

std::string title;
bool created = false;
bool eventsStarted = false;
bool active = true;  // the program starts active, as the shell assumes
bool escapePressed = false;
DisplayChoice choice;

bool isFullScreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Switches between desktop full screen and the resizable window.
void toggleFullScreen() {
  SDL_Window* window = sdl::displayWindow();
  if (window == nullptr) return;
  const DisplaySettings settings = choice.switched(isFullScreen(window));
  if (SDL_SetWindowFullscreen(window, settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
      0) {
    debugOutput("window: cannot switch between full screen and a window\n");
    return;
  }
  choice.remember(settings);
}

// A resized window (not the full screen) is the size to come back to.
void windowResized(SDL_Window* window) {
  if (isFullScreen(window)) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_DisplayMode desktop{};
  const int index = SDL_GetWindowDisplayIndex(window);
  if (index < 0 || SDL_GetDesktopDisplayMode(index, &desktop) != 0) desktop.w = desktop.h = 0;
  choice.windowResized(width, height, desktop.w, desktop.h);
}

// Alt+Enter (either Enter key) and F11 switch the display. They are the
// display's own keys: the game does not see them (see inputHoldBackKey).
bool isDisplaySwitch(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return false;
  if (key.keysym.scancode == SDL_SCANCODE_F11) return true;
  const bool enter =
      key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

// The mouse moves relatively (and the system cursor stays hidden) only while
// the window has the focus, so that other programs get a free mouse.
void updateMouseMode() {
  SDL_Window* window = sdl::displayWindow();
  const bool focused = window != nullptr && SDL_GetKeyboardFocus() == window;
  SDL_SetRelativeMouseMode(focused && active ? SDL_TRUE : SDL_FALSE);
}

void setActive(bool nowActive) {
  if (nowActive == active) {
    updateMouseMode();  // the first focus of a new window changes no state
    return;
  }
  active = nowActive;
  if (!active) {
    sdl::inputFocusLost();
    // Another program has the screen now: the display's pictures are gone,
    // as with a full-screen display taken away. The game restores the display
    // and each picture reloads itself.
    if (sdl::displayWindow() != nullptr) surfacesMarkAllLost();
  }
  updateMouseMode();
  messages::post(MessageType::kActivate, active ? 1 : 0);
}

void translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window sends both; one close request is enough.
      if (!messages::closeWaits()) messages::post(MessageType::kClose, 0);
      break;
    case SDL_WINDOWEVENT:
      // Events of a window already destroyed are stale.
      if (sdl::displayWindow() == nullptr ||
          event.window.windowID != SDL_GetWindowID(sdl::displayWindow())) {
        break;
      }
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          setActive(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          setActive(false);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          messages::post(MessageType::kClose, 0);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          windowResized(sdl::displayWindow());
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (isDisplaySwitch(event.key)) {
        sdl::inputHoldBackKey(event.key.keysym.scancode);
        toggleFullScreen();
      }
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && event.key.repeat == 0) {
        escapePressed = true;
        messages::post(MessageType::kEscapeKeyDown, 0);
      }
      break;
    case SDL_KEYUP:
      sdl::inputKeyReleased(event.key.keysym.scancode);
      break;
    case SDL_JOYDEVICEREMOVED:
      sdl::inputJoystickRemoved(event.jdevice.which);
      break;
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) {
        messages::postDroppedFile(event.drop.file);
        SDL_free(event.drop.file);
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      sdl::displayDeviceReset();
      break;
    default:
      break;
  }
}

// Moves every waiting system event into the queue.
void gather() {
  if (!eventsStarted) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) translate(event);
}

}  // namespace

// Waits for system events until a message is queued. False when SDL cannot
// wait (no event system), so that no caller hangs.
bool messages::waitForMessage() {
  gather();
  while (messages::empty()) {
    SDL_Event event;
    if (!eventsStarted || SDL_WaitEvent(&event) == 0) return false;
    translate(event);
  }
  return true;
}

const char* sdl::windowTitle() {
  return title.c_str();
}

void sdl::windowShown() {
  choice.load();
  updateMouseMode();
}

bool windowCreate(const char* windowTitle) {
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!eventsStarted) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    eventsStarted = true;
  }
  title = windowTitle != nullptr ? windowTitle : "";
  created = true;
  active = true;
  escapePressed = false;
  return true;
}

void windowDestroy() {
  if (!created) return;
  created = false;
  sdl::displayReleaseWindow();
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
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  const bool held = keys != nullptr && count > SDL_SCANCODE_ESCAPE && keys[SDL_SCANCODE_ESCAPE];
  const bool result = held || escapePressed;
  escapePressed = false;
  return result;
}

}  // namespace plat
