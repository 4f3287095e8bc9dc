// The sound device and its sound buffers.
//
// A buffer holds PCM frames of its own format, played at its own rate unless
// its frequency is changed. Buffers are mixed together by the platform.
#pragma once

#include <cstdint>

namespace plat {

struct SoundBuffer;

// Status bits of a buffer.
constexpr int kSoundPlaying = 1;
constexpr int kSoundLooping = 4;

// Opens the sound device. true on success, false when there is none.
bool audioOpen();

// Stops every buffer and closes the device.
void audioClose();

// How a buffer's bytes are laid out: 8-bit unsigned or 16-bit signed
// little-endian samples, 1 or 2 interleaved channels (left first), `rate`
// frames per second (100 .. 100000).
struct SoundFormat {
  int channels = 1;
  int bitsPerSample = 8;
  int rate = 11025;
};

// A new buffer holding a copy of the whole frames of `bytes` bytes of
// `format`, or nullptr (no frame, or a format it cannot hold).
SoundBuffer* soundCreate(const uint8_t* samples, uint32_t bytes, const SoundFormat& format = {});

// A buffer sharing the samples of `source`, with its own position, pan,
// volume, frequency and status; nullptr on failure.
SoundBuffer* soundDuplicate(SoundBuffer* source);

// Stops and frees the buffer; nullptr is ignored.
void soundRelease(SoundBuffer* buffer);

// Plays from the current position, once or looping until stopped.
int soundPlay(SoundBuffer* buffer, bool looping);

// Stops playing; the position stays where it was.
int soundStop(SoundBuffer* buffer);

// Moves the play position to frame `sample`.
int soundSetPosition(SoundBuffer* buffer, uint32_t sample);

// Pan -10000 (left only) .. 10000 (right only): the far side is attenuated by
// |pan| hundredths of a decibel; of a stereo buffer, the far channel.
int soundSetPan(SoundBuffer* buffer, int pan);

// Volume as attenuation in hundredths of a decibel, -10000 (silent) .. 0.
int soundSetVolume(SoundBuffer* buffer, int volume);

// Playback rate in frames per second (100 .. 100000); a new buffer has its
// format's rate.
int soundSetFrequency(SoundBuffer* buffer, int hertz);

// kSoundPlaying and kSoundLooping bits.
int soundStatus(const SoundBuffer* buffer);

}  // namespace plat
