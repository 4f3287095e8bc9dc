// The table of every sound the game can play: 64 slots addressed by index,
// filled from WAV files at start-up and played through the platform's mixer.
// -1 names no sound; every operation accepts it (or any other index outside
// the table) and does nothing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/audio.h"

namespace vx {

constexpr int SOUND_SLOT_COUNT = 64;
constexpr int NO_SOUND = -1;

// playSound flags: 0 plays once.
constexpr int SOUND_PLAY_LOOPING = 1;

// soundStatus bits.
constexpr int SOUND_STATUS_PLAYING = plat::kSoundPlaying;
constexpr int SOUND_STATUS_LOOPING = plat::kSoundLooping;

// loadSound flags asking for pan, volume and frequency control, which is what
// the game loads everything with.
constexpr int SOUND_LOAD_CONTROLS = 0xE0;

struct SoundSlot {
  plat::SoundBuffer* buffer = nullptr;  // the playable sound; null when the slot holds nothing
  int used = 0;                         // 1 when the slot is taken
  uint32_t sampleRate = 0;              // as the WAV header states it
  uint32_t dataSize = 0;                // bytes of sound data
  int slotIndex = 0;                    // the slot's own index
  int panForNextPlay = 0;               // 1 once setSoundPan gave the next play its pan
};

using SoundTable = std::array<SoundSlot, SOUND_SLOT_COUNT>;

// The game's one sound table.
extern SoundTable soundTable;

// Opens the sound device on the first call; every call then stops and frees
// every sound and empties the table. 1 on success, 0 when there is no sound
// device (the game then runs silent: every sound loads into a silent slot),
// 2 when the device refuses to be shared (the game cannot run).
int initSound();

// Loads the WAV file at `path` into the first free slot and returns its
// index, or -1 when the file is missing or damaged or the table is full;
// without a sound device the slot is taken and silent. A sound plays in its
// file's own format (PCM of 8 or 16 bits, mono or stereo, 8000 to 48000
// frames a second); a file of another format, or one stating more data than
// it holds, is refused with one line on standard error. `flags` ask for
// buffer controls (SOUND_LOAD_CONTROLS); they are kept for the record only,
// since our buffers always have every control.
int loadSound(const char* path, int flags);

// A second playable copy of sound `id` in the first free slot, sharing its
// samples but with its own position, pan and status (silent, as a copy of a
// silent slot); -1 for an empty slot or a full table.
int duplicateSound(int id);

// Plays sound `id` from its start, once or with SOUND_PLAY_LOOPING until
// stopped; a sound already playing starts again. It plays with the pan that
// setSoundPan gave it since its last start, or else centred: a pan never
// carries over from one play to the next. 1 on success (an empty slot counts
// as success and plays nothing), 0 on failure.
int playSound(int id, int flags);

// Stops sound `id` and rewinds it. Always 1.
int stopSound(int id);

// stopSound on every slot. 1.
int stopAllSounds();

// Stereo position: -10000 full left, 0 centre, 10000 full right, at once and
// for the next play of the sound. 1 on success, 0 on failure or for an empty
// slot.
int setSoundPan(int id, int pan);

// `level` 0 (-30 dB) to 100 (full volume). 1 on success, 0 on failure or for
// an empty slot.
int setSoundVolume(int id, int level);

// Playback rate in samples per second. 1 on success, 0 on failure or for an
// empty slot.
int setSoundFrequency(int id, int hertz);

// SOUND_STATUS_PLAYING and SOUND_STATUS_LOOPING bits of sound `id`; 0 when it
// is silent, -1 for an empty slot or a silent one (no device, deleted). Told
// to the platform watcher (a recording) for every taken slot.
int soundStatus(int id);

// Stops and frees the sound of slot `id`. The slot stays taken and holds
// nothing. 1.
int deleteSound(int id);

// deleteSound on every slot. 1.
int deleteAllSounds();

// Stops every sound, frees every sound still held and closes the device. A
// later initSound opens the device again. 1.
int shutdownSound();

}  // namespace vx
