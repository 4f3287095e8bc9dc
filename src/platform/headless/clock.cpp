// The virtual clock, the ticks and the small system services of the headless
// backend. Time moves only by whole frame times, so every run is repeatable.
#include <cmath>
#include <cstdio>

#include "platform/common/message_queue.h"
#include "platform/common/mixer.h"
#include "platform/common/surface.h"
#include "platform/headless/state.h"
#include "platform/system.h"

namespace plat {

namespace headless {

State& state() {
  static auto* s = new State;  // never destroyed: the program's globals use it at exit
  return *s;
}

void advanceClock() {
  State& s = state();
  const double nanoseconds = s.frameTime * 1e9 + s.nanosecondRemainder;
  const double whole = std::floor(nanoseconds);
  s.nanoseconds += static_cast<uint64_t>(whole);
  s.nanosecondRemainder = nanoseconds - whole;
  renderAudio(s.frameTime);
}

void notifyTick(Tick tick) {
  State& s = state();
  const int64_t index = s.ticks++;
  if (!s.tickHandler) return;
  // A copy, so that a handler may replace itself.
  const auto handler = s.tickHandler;
  handler(tick, index);
}

void idleTick() {
  State& s = state();
  advanceClock();
  s.counterReadSinceTick = false;
  notifyTick(Tick::kIdle);
}

void setTickHandler(std::function<void(Tick tick, int64_t index)> handler) {
  state().tickHandler = std::move(handler);
}

void setFrameTime(double seconds) {
  if (seconds > 0.0 && std::isfinite(seconds)) state().frameTime = seconds;
}

void passTime(double seconds) {
  if (seconds > 0.0 && std::isfinite(seconds)) {
    state().nanoseconds += static_cast<uint64_t>(std::llround(seconds * 1e9));
  }
}

void setWallClock(int64_t seconds) {
  state().wallClock = seconds;
}

void setFault(Fault fault, bool on) {
  state().faults[static_cast<int>(fault)] = on;
}

bool faulty(Fault fault) {
  return state().faults[static_cast<int>(fault)];
}

void reset() {
  closeDisplayState();
  closeAudioState();
  mixerReleaseAll();
  surfacesClearLost();
  messages::clear();
  state() = State{};
}

}  // namespace headless

bool clockFrequency(uint64_t* ticksPerSecond) {
  if (ticksPerSecond == nullptr || headless::faulty(headless::Fault::kNoClock)) return false;
  *ticksPerSecond = 1000000000;
  return true;
}

bool clockCounter(uint64_t* ticks) {
  if (ticks == nullptr) return false;
  headless::State& s = headless::state();
  // A program that reads the clock again without showing or waiting is
  // spinning until it changes: let one frame time pass for it.
  if (s.counterReadSinceTick) headless::advanceClock();
  s.counterReadSinceTick = true;
  *ticks = s.nanoseconds;
  return true;
}

int64_t wallClockSeconds() {
  return headless::state().wallClock;
}

void sleepMilliseconds(int) {}

void messageBox(const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

}  // namespace plat
