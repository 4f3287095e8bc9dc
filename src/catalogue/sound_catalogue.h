// Every sound of the game: the variables that hold their slots in the sound
// table, and the load list that fills them.
//
// Each variable holds a slot index, or -1 when its file did not load; every
// sound operation accepts -1 and does nothing, so a missing sound is silent.
// Sounds that must be able to sound several times at once are instance
// groups: the loaded sound and copies of it, played with playInstance.
#pragma once

#include <span>

namespace vx {

// ---- Instance groups -------------------------------------------------------

// [instance][kind]: kinds "sounds/EXP.WAV", "sounds/EXP2.WAV", "sounds/EXP3.WAV",
// "sounds/EXP4.WAV", "sounds/nuke.WAV"; instance 1 is a copy of instance 0.
extern int explosionSounds[2][5];
extern int pulseSounds[5];
extern int sludgeSounds[2];
// A separate load of the pulse, with no copies: the hit sound of the saucer
// and the boss.
extern int pulseSound;

// ---- Single sounds ---------------------------------------------------------

extern int zingSound;
extern int missileSound;
extern int laser1Sound;
extern int laser2Sound;
extern int gameOverSound;
extern int goodbyeSound;
extern int deflectSound;
extern int monster1Sound;
extern int monster2Sound;
extern int acidSound;
extern int particleSound;
extern int powerUpSound;
extern int alienSounds[6];  // the six alien voices, in file order
extern int timerSound;
extern int babySound1;
extern int babySound2;
extern int fallSound;
extern int landingSound;  // the alarm when the formation lands
extern int oneUpSound;
extern int win1Sound;
extern int win2Sound;
extern int winStorySound;
extern int music1Sound;
extern int music2Sound;
extern int menuMusic;
extern int logoMusic;

// ---- Loading ---------------------------------------------------------------

// One load: the file and the variables of its instances, the loaded sound
// first and then each copy.
struct SoundLoad {
  const char* path;
  int instanceCount;
  int* instances[5];
};

// The load list in loading order.
std::span<const SoundLoad> soundLoads();

// Loads every sound after the sound table was opened: each file into the next
// free slot, each copy right after its source. A file that fails leaves -1 in
// all its instances.
void loadSoundCatalogue();

// ---- Playing ---------------------------------------------------------------

// Plays the first instance of a group that is not playing, panned for a thing
// at screen x (x * 25 - 10000), once. When every instance is busy the sound is
// left out this time. Returns the slot played, or -1. Callers check the
// sound-effects setting first.
int playInstance(const int* group, int count, int x);

// playInstance on the two instances of explosion kind 0..4.
int playExplosionSound(int kind, int x);

}  // namespace vx
