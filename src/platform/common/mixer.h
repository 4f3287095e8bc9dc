// The software mixer behind the sound buffers of audio.h, shared by both
// backends. The SDL backend runs mix() in its audio callback; the headless
// backend runs it on the virtual clock. Every call takes the mixer's lock, so
// the game thread and the audio thread never race.
#pragma once

#include <cstdint>

namespace plat {

// Mixes every playing buffer into `frames` interleaved stereo frames of signed
// 16-bit samples at `outputRate` samples per second, advancing play positions.
// Writes silence when nothing plays.
void mixerRender(int16_t* out, int frames, int outputRate);

// Stops every buffer (the sound device went away).
void mixerStopAll();

// Frees every buffer still held.
void mixerReleaseAll();

}  // namespace plat
