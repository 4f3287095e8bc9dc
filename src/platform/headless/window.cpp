// The window and its message queue. The program's waits between frames are
// the idle ticks of the virtual clock.
#include "platform/window.h"
#include "platform/common/message_queue.h"
#include "platform/headless/state.h"
#include "platform/keycodes.h"

namespace plat {

namespace {

// messageGet() gives up waiting after this many idle ticks, so that a
// program waiting for a message that never comes still ends.
constexpr int kMaxIdleWait = 100000;

}  // namespace

// Lets the virtual clock tick until a message is queued, for kMaxIdleWait
// ticks at the most.
bool messages::waitForMessage() {
  for (int waited = 0; messages::empty(); ++waited) {
    if (waited == kMaxIdleWait) return false;
    headless::idleTick();
  }
  return true;
}

bool windowCreate(const char*) {
  if (headless::faulty(headless::Fault::kNoWindow)) return false;
  headless::state().windowOpen = true;
  return true;
}

void windowDestroy() {
  headless::state().windowOpen = false;
  messages::post(MessageType::kDestroy, 0);
}

bool messagePending() {
  headless::State& s = headless::state();
  if (!messages::empty()) return true;
  // Nothing waits. If nothing was shown since the last look either, the
  // program is idling: one frame time passes.
  if (!s.shownSinceIdleCheck) headless::idleTick();
  s.shownSinceIdleCheck = false;
  return !messages::empty();  // the tick handler may have sent one
}

void messageWait() {
  if (messages::empty()) headless::idleTick();
}

bool escapeKeyPolled() {
  headless::State& s = headless::state();
  const bool result = s.escapeHeld || s.escapePressed;
  s.escapePressed = false;
  return result;
}

namespace headless {

void pressEscape() {
  State& s = state();
  s.escapeHeld = true;
  s.escapePressed = true;
  s.keys[kKeyEscape] = kHeld;
  messages::post(MessageType::kEscapeKeyDown, 0);
}

void releaseEscape() {
  State& s = state();
  s.escapeHeld = false;
  s.keys[kKeyEscape] = 0;
}

void dropFile(const std::string& path) {
  messages::postDroppedFile(path);
}

void setFocus(bool active) {
  State& s = state();
  messages::post(MessageType::kActivate, active ? 1 : 0);
  if (active) return;
  for (DeviceState& device : s.devices) {
    if (device.open) device.lost = true;
  }
  // Movement made while away belongs to another program.
  s.mouseDx = 0;
  s.mouseDy = 0;
  s.mousePlaced = false;
}

void requestQuit(int exitCode) {
  messages::post(MessageType::kQuit, exitCode);
}

}  // namespace headless

}  // namespace plat
