#include "shell/frame_clock.h"

#include <cstdint>

#include "platform/system.h"

namespace vx {

double frameTime = 0;
double lastFrameTime = 0;
float frameDelta = 0;

namespace {
uint64_t clockStart = 0;
double tickLength = 0;  // seconds per counter tick
FrameDeltaFilter deltaFilter = nullptr;
}  // namespace

int initClock() {
  uint64_t frequency = 0;
  if (!plat::clockFrequency(&frequency) || frequency == 0) return 0;
  tickLength = 1.0 / double(frequency);
  return plat::clockCounter(&clockStart) ? 1 : 0;
}

double readClock() {
  uint64_t now = 0;
  plat::clockCounter(&now);
  return double(now - clockStart) * tickLength;
}

void waitForClockTick() {
  // Spins until the reading moves on; deliberately no sleep here: the flip's
  // wait for the display paces the game.
  do {
    frameTime = readClock();
  } while (frameTime == lastFrameTime);
}

void endFrameTiming() {
  const float measured = float(frameTime - lastFrameTime);
  lastFrameTime = frameTime;
  frameDelta = deltaFilter != nullptr ? deltaFilter(measured) : measured;
}

void setFrameDeltaFilter(FrameDeltaFilter filter) {
  deltaFilter = filter;
}

}  // namespace vx
