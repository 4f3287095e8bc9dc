/*
 * Ties each WAV file to the variables that hold its slot indices, and plays grouped sounds on
 * whichever instance is idle. One constant table carries the file paths and the addresses of the
 * variables, and loadSoundCatalogue walks it to load, copy and store. Playing code then reads the
 * same variables, so loading has to come first; until then they hold -1 and playInstance finds
 * nothing to start.
 */
#include "catalogue/sound_catalogue.h"

#include "engine/sound_table.h"

namespace vx {

// Starts at -1 because 0 would read as a slot index.
int explosionSounds[2][5] = {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}};
int pulseSounds[5] = {-1, -1, -1, -1, -1};
int sludgeSounds[2] = {-1, -1};
int pulseSound = -1;

int zingSound = -1;
int missileSound = -1;
int laser1Sound = -1;
int laser2Sound = -1;
int gameOverSound = -1;
int goodbyeSound = -1;
int deflectSound = -1;
int monster1Sound = -1;
int monster2Sound = -1;
int acidSound = -1;
int particleSound = -1;
int powerUpSound = -1;
int alienSounds[6] = {-1, -1, -1, -1, -1, -1};
int timerSound = -1;
int babySound1 = -1;
int babySound2 = -1;
int fallSound = -1;
int landingSound = -1;
int oneUpSound = -1;
int win1Sound = -1;
int win2Sound = -1;
int winStorySound = -1;
int music1Sound = -1;
int music2Sound = -1;
int menuMusic = -1;
int logoMusic = -1;

namespace {

// Each count must equal the number of addresses listed beside it: the unused places of the five
// are null, and the loader writes through every place below the count. Row order is loading order.
const SoundLoad kSoundLoads[] = {
    {"sounds/EXP.WAV", 2, {&explosionSounds[0][0], &explosionSounds[1][0]}},
    {"sounds/EXP2.WAV", 2, {&explosionSounds[0][1], &explosionSounds[1][1]}},
    {"sounds/EXP3.WAV", 2, {&explosionSounds[0][2], &explosionSounds[1][2]}},
    {"sounds/EXP4.WAV", 2, {&explosionSounds[0][3], &explosionSounds[1][3]}},
    {"sounds/nuke.WAV", 2, {&explosionSounds[0][4], &explosionSounds[1][4]}},
    {"sounds/PULSE.WAV", 1, {&pulseSound}},
    {"sounds/PULSE.WAV",
     5,
     {&pulseSounds[0], &pulseSounds[1], &pulseSounds[2], &pulseSounds[3], &pulseSounds[4]}},
    {"sounds/SLUDGE.WAV", 2, {&sludgeSounds[0], &sludgeSounds[1]}},
    {"sounds/zing.WAV", 1, {&zingSound}},
    {"sounds/missile.WAV", 1, {&missileSound}},
    {"sounds/laser1.WAV", 1, {&laser1Sound}},
    {"sounds/laser2.WAV", 1, {&laser2Sound}},
    {"sounds/gameover.WAV", 1, {&gameOverSound}},
    {"sounds/goodbye.WAV", 1, {&goodbyeSound}},
    {"sounds/deflect.WAV", 1, {&deflectSound}},
    {"sounds/monster1.WAV", 1, {&monster1Sound}},
    {"sounds/monster2.WAV", 1, {&monster2Sound}},
    {"sounds/acid.WAV", 1, {&acidSound}},
    {"sounds/particle.WAV", 1, {&particleSound}},
    {"sounds/powerup.WAV", 1, {&powerUpSound}},
    {"sounds/aliensound1.WAV", 1, {&alienSounds[0]}},
    {"sounds/aliensound2.WAV", 1, {&alienSounds[1]}},
    {"sounds/aliensound3.WAV", 1, {&alienSounds[2]}},
    {"sounds/aliensound4.WAV", 1, {&alienSounds[3]}},
    {"sounds/aliensound5.WAV", 1, {&alienSounds[4]}},
    {"sounds/aliensound6.WAV", 1, {&alienSounds[5]}},
    {"sounds/timersound.WAV", 1, {&timerSound}},
    {"sounds/babysound1.WAV", 1, {&babySound1}},
    {"sounds/babysound2.WAV", 1, {&babySound2}},
    {"sounds/fallsound.WAV", 1, {&fallSound}},
    {"sounds/earthours.WAV", 1, {&landingSound}},
    {"sounds/one_up.WAV", 1, {&oneUpSound}},
    {"sounds/win1.WAV", 1, {&win1Sound}},
    {"sounds/win2.WAV", 1, {&win2Sound}},
    {"sounds/winstory.WAV", 1, {&winStorySound}},
    {"sounds/music1.WAV", 1, {&music1Sound}},
    {"sounds/music2.WAV", 1, {&music2Sound}},
    {"sounds/menusound.WAV", 1, {&menuMusic}},
    {"sounds/intro_song_8.WAV", 1, {&logoMusic}},
};

}  // namespace

std::span<const SoundLoad> soundLoads() {
  return kSoundLoads;
}

void loadSoundCatalogue() {
  for (const SoundLoad& load : kSoundLoads) {
    // Kept in a local so that every copy is made from the loaded sound itself.
    const int source = loadSound(load.path, SOUND_LOAD_CONTROLS);
    *load.instances[0] = source;
    // A copy of a failed load is -1 too.
    for (int i = 1; i < load.instanceCount; ++i) *load.instances[i] = duplicateSound(source);
  }
}

// The instances must lie next to each other in memory, and earlier ones are preferred. A count of
// 0 gives -1.
int playInstance(const int* group, int count, int x) {
  for (int i = 0; i < count; ++i) {
    const int id = group[i];
    // An empty slot reports -1, so a sound that failed to load is skipped.
    if (soundStatus(id) != 0) continue;
    // Set anew on each play, since an instance keeps no fixed place: x 0 gives -10000, 400 gives 0
    // and 800 gives 10000.
    setSoundPan(id, x * 25 - 10000);
    playSound(id, 0);
    return id;
  }
  return -1;
}

int playExplosionSound(int kind, int x) {
  if (kind < 0 || kind >= 5) return -1;
  // The two instances of a kind lie five ints apart, so they are gathered here; kind 4 takes
  // [0][4] and [1][4]. Stepping through the original array from [0][kind] would reach another
  // kind's sound.
  const int group[2] = {explosionSounds[0][kind], explosionSounds[1][kind]};
  return playInstance(group, 2, x);
}

}  // namespace vx
