// The software mixer behind the sound buffers of audio.h, shared by both
// backends. The SDL backend runs mix() in its audio callback; the headless
// backend runs it on the virtual clock. Every call takes the mixer's lock, so
// the game thread and the audio thread never race.
#pragma once

#include <cstdint>

namespace plat {

// Mixes every playing buffer into `frames` interleaved stereo frames of signed
// 16-bit samples at `outputRate` samples per second, advancing play positions.
// The mix passes the limiter and so comes out mixerLatencyFrames() late.
// Writes silence when nothing plays.
void mixerRender(int16_t* out, int frames, int outputRate);

// The mix comes out this many frames after it was mixed: the limiter's
// look-ahead.
int mixerLatencyFrames(int outputRate);

// What the limiter did, since the start or mixerResetFigures().
struct MixerFigures {
  uint64_t blocks = 0;         // 10 ms blocks of output
  uint64_t limitedBlocks = 0;  // of them, those in which it turned the level down
  float peakBefore = 0;        // largest magnitude of the mix it was given, 16-bit units
  float peakAfter = 0;         // and of what it let out
};
MixerFigures mixerFigures();
void mixerResetFigures();

// Stops every buffer (the sound device went away).
void mixerStopAll();

// Drops the fading ends of the sounds stopped or moved since the last mix,
// for a backend that does not mix what nobody hears; they would otherwise
// pile up.
void mixerDropTails();

// Frees every buffer still held.
void mixerReleaseAll();

}  // namespace plat
