// A watcher that may stand between the game and what the platform tells it:
// the input snapshot of each frame and the few answers the game asks of the
// platform during play. Recording a game watches them; playing one back
// replaces them, so the game reads the same things again.
#pragma once

#include <cstdint>

namespace vx {

class InputDevices;

// The platform's answers that the game's outcome depends on.
enum class PlatformAnswer : uint8_t {
  kSoundStatus = 0,  // key: the sound slot; whether it still plays
  kLetterKey = 1,    // key: 'A'..'Z'; the key that types it on this keyboard
};
inline constexpr int kPlatformAnswerKinds = 2;

class PlatformTap {
 public:
  virtual ~PlatformTap() = default;
  // After every InputDevices::read, which it may change.
  virtual void inputRead(InputDevices& devices) = 0;
  // Each answer as the platform gave it; the result is what the game gets.
  virtual int answer(PlatformAnswer kind, int key, int value) = 0;
};

// The watcher, or nullptr (the default) for none.
void setPlatformTap(PlatformTap* tap);
PlatformTap* platformTap();

// `value` as the watcher passes it on.
inline int tapAnswer(PlatformAnswer kind, int key, int value) {
  PlatformTap* tap = platformTap();
  return tap != nullptr ? tap->answer(kind, key, value) : value;
}

}  // namespace vx
