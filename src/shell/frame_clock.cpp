#include "shell/frame_clock.h"

#include <cmath>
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
  const double seconds = double(now - clockStart) * tickLength;
  return std::nearbyint(seconds * kClockTicksPerSecond) / kClockTicksPerSecond;
}

void waitForClockTick() {
  // Spins until the reading moves on; deliberately no sleep here: the flip's
  // wait for the display paces the game.
  do {
    frameTime = readClock();
  } while (frameTime == lastFrameTime);
}

void endFrameTiming() {
  // The readings are whole ticks: the step is computed from their count, so
  // that a step of so many ticks is always the same float.
  const double ticks = std::nearbyint((frameTime - lastFrameTime) * kClockTicksPerSecond);
  const float measured = float(ticks / kClockTicksPerSecond);
  lastFrameTime = frameTime;
  frameDelta = deltaFilter != nullptr ? deltaFilter(measured) : measured;
}

void setFrameDeltaFilter(FrameDeltaFilter filter) {
  deltaFilter = filter;
}

}  // namespace vx
