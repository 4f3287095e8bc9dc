// Clock, wall time, sleeping and the message box on SDL.
#include <cstdio>
#include <ctime>

#include "platform/sdl/internal.h"
#include "platform/system.h"

namespace plat {

bool clockFrequency(uint64_t* ticksPerSecond) {
  if (ticksPerSecond == nullptr) return false;
  *ticksPerSecond = SDL_GetPerformanceFrequency();
  return *ticksPerSecond != 0;
}

bool clockCounter(uint64_t* ticks) {
  if (ticks == nullptr) return false;
  *ticks = SDL_GetPerformanceCounter();
  return true;
}

int64_t wallClockSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

void sleepMilliseconds(int milliseconds) {
  if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

void messageBox(const char* text, const char* caption) {
  if (text == nullptr) text = "";
  if (caption == nullptr) caption = "";
  // A relatively moved mouse is held by the window; let it go so that the
  // box can be clicked.
  const bool relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
  if (relative) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, sdl::displayWindow()) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
  if (relative) SDL_SetRelativeMouseMode(SDL_TRUE);
}

}  // namespace plat
