// Frames held to a steady rate by the program's own clock, for displays
// whose presents do not wait for the screen: each frame waits until a frame
// time after the previous one, sleeping until shortly before it is due (sleeps
// are coarse) and spinning the rest. A frame late by more than a frame time
// starts a new cadence rather than rushing the frames that follow.
#pragma once

#include <cstdint>

namespace plat {

class FramePacer {
 public:
  // A clock of `frequency` ticks a second, `framesPerSecond` frames, and
  // sleeps that end `spinMicroseconds` before a frame is due.
  void start(uint64_t frequency, int framesPerSecond, uint64_t spinMicroseconds) {
    frequency_ = frequency;
    period_ = frequency / static_cast<uint64_t>(framesPerSecond);
    margin_ = frequency * spinMicroseconds / 1000000;
    deadline_ = 0;
  }

  // The next frame starts a new cadence.
  void restart() { deadline_ = 0; }

  // Waits until the frame is due. `now()` reads the clock, `sleep(us)`
  // sleeps about that many microseconds, `spin()` is called between looks at
  // the clock while the last moments pass.
  template <typename Now, typename Sleep, typename Spin>
  void pace(Now now, Sleep sleep, Spin spin) {
    const uint64_t start = now();
    if (deadline_ == 0 || start > deadline_ + period_) {
      deadline_ = start + period_;
      return;
    }
    if (deadline_ > start + margin_) sleep((deadline_ - margin_ - start) * 1000000 / frequency_);
    while (now() < deadline_) spin();
    deadline_ += period_;
  }

 private:
  uint64_t frequency_ = 1;
  uint64_t period_ = 0;
  uint64_t margin_ = 0;
  uint64_t deadline_ = 0;  // clock reading at which the next frame is due; 0 none yet
};

}  // namespace plat
