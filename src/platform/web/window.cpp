// The window's message queue in the browser. The page's events arrive between
// frames, while the program waits for the next animation frame or sleeps;
// focus changes and Escape become our messages, keys and the mouse go to the
// input devices.
#include <emscripten.h>

#include "platform/common/message_queue.h"
#include "platform/keycodes.h"
#include "platform/web/web.h"
#include "platform/window.h"

namespace plat {
namespace {

bool created = false;
bool active = true;  // the program starts active, as the shell assumes
bool escapePressed = false;
// A program that runs for this long without waiting lets the page breathe.
constexpr double kLongestBusyMilliseconds = 100;
double lastWait = 0;

// Gives the page a turn when the program has not waited for a while, so that
// its events arrive and it never looks hung.
void breatheIfBusy() {
  const double now = emscripten_get_now();
  if (now - lastWait < kLongestBusyMilliseconds) return;
  lastWait = now;
  emscripten_sleep(0);
}

}  // namespace

// Sleeps until the page has sent a message.
bool messages::waitForMessage() {
  while (messages::empty()) {
    emscripten_sleep(10);
    lastWait = emscripten_get_now();
  }
  return true;
}

bool windowCreate(const char*) {
  // The page's title is its own; the window is the page's canvas.
  if (!created) vxPageStart();
  created = true;
  active = true;
  escapePressed = false;
  lastWait = emscripten_get_now();
  return true;
}

void windowDestroy() {
  if (!created) return;
  created = false;
  vxPageEnded();
  messages::post(MessageType::kDestroy, 0);
}

bool messagePending() {
  vxAudioFeed();  // the loop may spin here, while Escape is held
  if (messages::empty()) breatheIfBusy();
  return !messages::empty();
}

void messageWait() {
  messages::waitForMessage();
}

bool escapeKeyPolled() {
  const bool result = web::keyHeld(kKeyEscape) || escapePressed;
  escapePressed = false;
  return result;
}

namespace web {

void escapeDown() {
  escapePressed = true;
  messages::post(MessageType::kEscapeKeyDown, 0);
}

void markWaited() {
  lastWait = emscripten_get_now();
}

}  // namespace web

}  // namespace plat

extern "C" {

EMSCRIPTEN_KEEPALIVE void vx_web_active(int nowActive) {
  using namespace plat;
  if ((nowActive != 0) == active) return;
  active = nowActive != 0;
  // Unlike a desktop's display, the page keeps its pictures while away; and
  // unlike a desktop's game, which the player sees stopped, a page hidden or
  // left pauses a game in play for the player's return.
  if (!active) {
    web::inputFocusLost();
    messages::post(MessageType::kPlayerAway, 0);
  }
  messages::post(MessageType::kActivate, active ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE void vx_web_file_dropped(const char* path) {
  if (path != nullptr && *path != 0) plat::messages::postDroppedFile(path);
}

EMSCRIPTEN_KEEPALIVE void vx_web_escape() {
  plat::web::escapeDown();
}

}  // extern "C"
