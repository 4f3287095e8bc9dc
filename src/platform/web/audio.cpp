// The sound device in the browser: the shared mixer feeds Web Audio at the
// audio context's own rate. The page pulls the mix (vx_web_mix) from its audio
// node's message or callback, between the program's frames.
#include <emscripten.h>

#include <vector>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/mixer.h"
#include "platform/web/web.h"

namespace plat {
namespace {

bool outputOpen = false;
int outputRate = 48000;
std::vector<int16_t> mixed;

}  // namespace

bool audioIsOpen() {
  return outputOpen;
}

bool audioOpen() {
  if (outputOpen) return true;
  int rate = 0;
  if (vxAudioStart(&rate) == 0 || rate <= 0) return false;
  outputRate = rate;
  outputOpen = true;
  return true;
}

void audioClose() {
  if (!outputOpen) return;
  vxAudioStop();
  outputOpen = false;
  mixerStopAll();
}

}  // namespace plat

extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* vx_web_mix(int frames) {
  using namespace plat;
  if (frames < 0) frames = 0;
  mixed.resize(2 * static_cast<size_t>(frames));
  if (outputOpen) {
    mixerRender(mixed.data(), frames, outputRate);
  } else {
    std::fill(mixed.begin(), mixed.end(), int16_t{0});
  }
  return mixed.data();
}
