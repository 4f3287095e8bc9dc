// Clock, wall time, sleeping and messages in the browser.
#include <emscripten.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/system.h"
#include "platform/web/web.h"

namespace plat {

// The page's clock counts milliseconds as a double with a fraction; the
// counter reports it in microseconds.
bool clockFrequency(uint64_t* ticksPerSecond) {
  if (ticksPerSecond == nullptr) return false;
  *ticksPerSecond = 1000000;
  return true;
}

// A program that spins on the clock (the goodbye's two seconds) keeps its
// sound fed meanwhile.
bool clockCounter(uint64_t* ticks) {
  if (ticks == nullptr) return false;
  vxAudioFeed();
  *ticks = static_cast<uint64_t>(emscripten_get_now() * 1000.0);
  return true;
}

int64_t wallClockSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

void sleepMilliseconds(int milliseconds) {
  emscripten_sleep(milliseconds > 0 ? static_cast<unsigned>(milliseconds) : 0);
  web::markWaited();
}

void messageBox(const char* text, const char* caption) {
  vxPageMessage(text != nullptr ? text : "", caption != nullptr ? caption : "");
}

// The game's own folder holds the saves in the browser (kept in the browser's
// storage), so there is never another.
std::string userDataFolder() {
  return {};
}

}  // namespace plat
