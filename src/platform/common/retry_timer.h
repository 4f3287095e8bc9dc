// When to try again something that failed (opening a sound device that went
// away): at once the first time, then at most once an interval, so that the
// tries cost next to nothing while nothing is there.
#pragma once

#include <cstdint>

namespace plat {

class RetryTimer {
 public:
  explicit RetryTimer(uint64_t intervalMs) : interval_(intervalMs) {}

  // True when a try is due at `nowMs` (a millisecond clock that never goes
  // back), which then counts as made.
  bool due(uint64_t nowMs) {
    if (tried_ && nowMs - last_ < interval_) return false;
    tried_ = true;
    last_ = nowMs;
    return true;
  }

  // The next try is due at once.
  void reset() { tried_ = false; }

 private:
  uint64_t interval_;
  uint64_t last_ = 0;
  bool tried_ = false;
};

}  // namespace plat
