/*
 * Renders the next stretch of the mix and adds up absolute sample values per channel.
 */
#include "mixed_sound.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/common/mixer.h"

namespace testing_support {

StereoLoudness nextMixLoudness() {
  constexpr int kRate = 11025;
  // 11025 / 5 = 2205 frames, so 4410 interleaved samples, left first.
  constexpr int kFrames = kRate / 5;
  std::vector<int16_t> mix(2 * kFrames);
  plat::mixerRender(mix.data(), kFrames, kRate);
  StereoLoudness loudness;
  for (size_t i = 0; i < mix.size(); i += 2) {
    loudness.left += std::abs(mix[i]);
    loudness.right += std::abs(mix[i + 1]);
  }
  return loudness;
}

}  // namespace testing_support
