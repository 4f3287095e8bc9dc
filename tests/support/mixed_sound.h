// What the sound device plays next, for tests that check where a sound is.
#pragma once

namespace testing_support {

// Summed loudness of the left and the right channel over the next fifth of a
// second of the mix.
struct StereoLoudness {
  double left = 0, right = 0;
};
StereoLoudness nextMixLoudness();

}  // namespace testing_support
