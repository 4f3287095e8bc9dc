#include "engine/sound_table.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <string>

#include "engine/platform_tap.h"
#include "engine/wav_reader.h"
#include "platform/result.h"

namespace vx {

SoundTable soundTable;

namespace {

bool firstSoundCall = true;    // the next initSound opens the device
bool soundDeviceOpen = false;  // the device was opened and not closed since

// Our mixer always shares the sound device with other programs, so unlike
// some sound systems it cannot refuse us. The refusal stays a possible
// outcome of initSound for the callers' sake.
bool shareSoundDevice() {
  return true;
}

SoundSlot* slotOf(int id) {
  return id >= 0 && id < SOUND_SLOT_COUNT ? &soundTable[size_t(id)] : nullptr;
}

plat::SoundBuffer* bufferOf(int id) {
  const SoundSlot* slot = slotOf(id);
  return slot != nullptr ? slot->buffer : nullptr;
}

int firstFreeSlot() {
  for (int id = 0; id < SOUND_SLOT_COUNT; ++id) {
    if (soundTable[size_t(id)].used == 0) return id;
  }
  return NO_SOUND;
}

// Empties a slot whose buffer has already been freed or never existed.
void clearSlot(SoundSlot& slot) {
  const int index = slot.slotIndex;
  slot = SoundSlot{};
  slot.slotIndex = index;
}

}  // namespace

int initSound() {
  if (firstSoundCall) {
    firstSoundCall = false;
    soundTable = SoundTable{};
    soundDeviceOpen = plat::audioOpen();
    if (soundDeviceOpen && !shareSoundDevice()) return 2;
  }
  for (int id = 0; id < SOUND_SLOT_COUNT; ++id) {
    SoundSlot& slot = soundTable[size_t(id)];
    plat::soundRelease(slot.buffer);
    slot = SoundSlot{};
    slot.slotIndex = id;
  }
  return soundDeviceOpen ? 1 : 0;
}

int loadSound(const char* path, int flags) {
  // Our buffers always have pan, volume and frequency control; the flags
  // that ask for them are accepted and not needed.
  (void)flags;
  const int id = firstFreeSlot();
  if (id == NO_SOUND) return NO_SOUND;
  WavSound wav;
  std::string refusal;
  if (!readWav(path, &wav, &refusal)) {
    // A damaged file goes unsaid, as a missing one does; a sound we cannot
    // play is worth a line to whoever made it.
    if (!refusal.empty())
      std::cerr << "Error: reading file. " << path << ": " << refusal << std::endl;
    return NO_SOUND;
  }

  SoundSlot& slot = soundTable[size_t(id)];
  slot.sampleRate = wav.sampleRate;
  slot.dataSize = wav.dataSize;
  slot.used = 1;
  // The sound plays in the format its header states, at its own rate.
  const plat::SoundFormat format{wav.channels, wav.bitsPerSample, int(wav.sampleRate)};
  slot.buffer = plat::soundCreate(wav.samples.get(), wav.dataSize, format);
  // Without a sound device the slot is kept and stays silent: the game's
  // sounds have the same slots with a device or without, so that a
  // recording's answers about them hold on both (see soundStatus).
  if (slot.buffer == nullptr && soundDeviceOpen) {
    clearSlot(slot);
    return NO_SOUND;
  }
  return id;
}

int duplicateSound(int id) {
  const SoundSlot* source = slotOf(id);
  if (source == nullptr || source->used == 0) return NO_SOUND;
  const int copyId = firstFreeSlot();
  if (copyId == NO_SOUND) return NO_SOUND;

  plat::SoundBuffer* sourceBuffer = source->buffer;
  SoundSlot& copy = soundTable[size_t(copyId)];
  copy = *source;
  copy.slotIndex = copyId;
  copy.panForNextPlay = 0;
  copy.buffer = sourceBuffer != nullptr ? plat::soundDuplicate(sourceBuffer) : nullptr;
  // A copy of a silent slot is silent too.
  if (copy.buffer == nullptr && sourceBuffer != nullptr) {
    clearSlot(copy);
    return NO_SOUND;
  }
  return copyId;
}

int playSound(int id, int flags) {
  plat::SoundBuffer* buffer = bufferOf(id);
  if (buffer == nullptr) return 1;  // no sound here: nothing to play
  if (plat::soundSetPosition(buffer, 0) != plat::kOk) return 0;
  // A play the caller gave no pan of its own sounds centred, whatever the
  // sound was last panned to.
  SoundSlot& slot = soundTable[size_t(id)];
  if (!slot.panForNextPlay) plat::soundSetPan(buffer, 0);
  slot.panForNextPlay = 0;
  return plat::soundPlay(buffer, (flags & SOUND_PLAY_LOOPING) != 0) == plat::kOk ? 1 : 0;
}

int stopSound(int id) {
  plat::SoundBuffer* buffer = bufferOf(id);
  if (buffer != nullptr) {
    plat::soundStop(buffer);
    plat::soundSetPosition(buffer, 0);
  }
  return 1;
}

int stopAllSounds() {
  for (int id = 0; id < SOUND_SLOT_COUNT; ++id) stopSound(id);
  return 1;
}

int setSoundPan(int id, int pan) {
  plat::SoundBuffer* buffer = bufferOf(id);
  if (buffer == nullptr || plat::soundSetPan(buffer, pan) != plat::kOk) return 0;
  soundTable[size_t(id)].panForNextPlay = 1;
  return 1;
}

int setSoundVolume(int id, int level) {
  plat::SoundBuffer* buffer = bufferOf(id);
  if (buffer == nullptr) return 0;
  // Hundredths of a decibel: 100 is full volume, 0 is -30 dB. Worked out
  // wide so that no level can overflow.
  const long long hundredths = level * 30LL - 3000;
  const int volume = int(std::clamp<long long>(hundredths, INT_MIN, INT_MAX));
  return plat::soundSetVolume(buffer, volume) == plat::kOk ? 1 : 0;
}

int setSoundFrequency(int id, int hertz) {
  plat::SoundBuffer* buffer = bufferOf(id);
  return buffer != nullptr && plat::soundSetFrequency(buffer, hertz) == plat::kOk ? 1 : 0;
}

int soundStatus(int id) {
  const SoundSlot* slot = slotOf(id);
  if (slot == nullptr || slot->used == 0) return -1;
  // A taken slot without a buffer (no sound device, or deleted) is silent,
  // and the watcher is told so as well: the game's choices follow these
  // answers, so a recording made with sound plays back alike without.
  return tapAnswer(PlatformAnswer::kSoundStatus, id,
                   slot->buffer != nullptr ? plat::soundStatus(slot->buffer) : -1);
}

int deleteSound(int id) {
  SoundSlot* slot = slotOf(id);
  if (slot == nullptr) return 1;
  stopSound(id);
  plat::soundRelease(slot->buffer);
  slot->buffer = nullptr;  // the slot stays taken
  return 1;
}

int deleteAllSounds() {
  for (int id = 0; id < SOUND_SLOT_COUNT; ++id) deleteSound(id);
  return 1;
}

int shutdownSound() {
  stopAllSounds();
  for (SoundSlot& slot : soundTable) {
    plat::soundRelease(slot.buffer);
    slot.buffer = nullptr;
  }
  if (soundDeviceOpen) plat::audioClose();
  soundDeviceOpen = false;
  firstSoundCall = true;
  return 1;
}

}  // namespace vx
