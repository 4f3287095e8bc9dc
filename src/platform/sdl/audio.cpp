// The sound device on SDL: the default output at its preferred rate (48000
// stereo where it can), fed by the shared mixer from SDL's audio thread.
#include <atomic>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/mixer.h"
#include "platform/sdl/internal.h"

namespace plat {
namespace {

constexpr int kRate = 48000;  // asked for; the device may choose another
constexpr int kChannels = 2;
// A power of two, about 20 ms at 48000: short enough for the game's sounds to
// follow the picture, long enough not to starve on a busy machine.
constexpr Uint16 kFramesPerBuffer = 1024;

SDL_AudioDeviceID device = 0;
std::atomic<int> outputRate{kRate};  // what the device gave us

void renderAudio(void*, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(kChannels * sizeof(int16_t));
  mixerRender(reinterpret_cast<int16_t*>(stream), frames, outputRate.load());
}

}  // namespace

bool audioIsOpen() {
  return device != 0;
}

bool audioOpen() {
  if (device != 0) return true;
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Vorlanx");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kFramesPerBuffer;
  wanted.callback = renderAudio;
  SDL_AudioSpec obtained{};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  outputRate.store(obtained.freq > 0 ? obtained.freq : kRate);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void audioClose() {
  if (device == 0) return;
  // Closing waits for a running callback, so the mixer is not in use after.
  SDL_CloseAudioDevice(device);
  device = 0;
  mixerStopAll();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace plat
