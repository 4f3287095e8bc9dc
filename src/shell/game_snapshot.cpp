/*
 * Treats the game's state as one flat run of bytes. A table holds the address and size of each
 * global, and capture, restore and checksum walk it in the same order, so the bytes carry no names
 * and mean nothing to a program whose table differs. The random seed is private to its generator
 * and travels through a copy: filled before the table is read, handed back after it is written.
 * The plausibility test has no parser of its own; it loads a state into the live globals, checks
 * them there and puts the old values back.
 */
#include "shell/game_snapshot.h"

#include <cstring>
#include <type_traits>

#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/boss.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "enemies/saucer.h"
#include "enemies/shields.h"
#include "game/explosions.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/stars.h"
#include "game/weapons.h"
#include "persist/high_scores.h"
#include "persist/settings.h"
#include "screens/credits.h"
#include "screens/ending.h"
#include "screens/game_over.h"
#include "screens/logos.h"
#include "screens/menu_state.h"
#include "screens/options.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/random.h"

namespace vx {

namespace {

// One global as raw bytes. It points at the live variable, so writing through it changes the
// running game.
struct Part {
  void* data;
  size_t size;
};

// Plain values only: no pointer may travel to another run.
template <typename T>
constexpr Part part(T& value) {
  // The bytes are copied with append and memcpy, which only trivially copyable types allow. An
  // array passes too, and sizeof then covers all its elements.
  static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
  return {&value, sizeof value};
}

// Fresh only inside a call: capture and checksum fill it before they walk the table, and restore
// passes it on afterwards.
uint32_t randomSeedCopy = 0;

// Every global whose value a game reads. The pictures and sounds are the
// same in every run and are left out; so are the clock readings, since
// only the time step reaches the game.
const Part kParts[] = {
    // The shell.
    part(gameState),
    part(appActive),
    part(frameDelta),
    part(randomSeedCopy),
    // Play.
    part(explosions),
    part(score),
    part(lives),
    part(lastBonusScore),
    part(gameOverPending),
    part(extraLifeMarkerOn),
    part(extraLifeMarkerX),
    part(extraLifeMarkerY),
    part(extraLifeMarkerTime),
    part(playerX),
    part(playerY),
    part(playerWidth),
    part(playerHeight),
    part(playerMargin),
    part(playerSpeed),
    part(playerEnergy),
    part(playerEnergyMax),
    part(energyBarLength),
    part(playerDying),
    part(explosionFrame),
    part(explosionTimer),
    part(explosionFrameTime),
    part(hitFlashTime),
    part(joystickCentre),
    part(stars),
    part(playerShots),
    part(currentWeapon),
    part(ammo),
    part(fireTimer),
    part(weaponSwitchTimer),
    part(weaponLoad),
    part(weaponLoadLimit),
    part(playerShotCount),
    part(babyWalking),
    part(playerFireLock),
    // The enemies and the levels.
    part(alienShots),
    part(alienFireTimer),
    part(randomFireOdds),
    part(aimedFireOdds),
    part(babies),
    part(babyDropOdds),
    part(babySoundTimer),
    part(bossChain),
    part(bossHitPoints),
    part(bossMaxHitPoints),
    part(bossX),
    part(bossBodyY),
    part(bossDirection),
    part(bossSpeed),
    part(bossFury),
    part(bossHeadOpen),
    part(bossHeadTimer),
    part(bossHeadFlash),
    part(bossStepTimer),
    part(bossHookCooldown),
    part(bossVoiceTimer),
    part(bossSwayTimer),
    part(bossHooks),
    part(bossLimbs),
    part(formation),
    part(formationX),
    part(formationY),
    part(cellWidth),
    part(cellHeight),
    part(columnCount),
    part(rowCount),
    part(marchStep),
    part(descentStep),
    part(marchTimer),
    part(marchInterval),
    part(marchIntervalTable),
    part(marchTableIndex),
    part(formationWidth),
    part(formationHeight),
    part(aliensLeft),
    part(columnAlive),
    part(rowAlive),
    part(emptyColumnsLeft),
    part(emptyColumnsRight),
    part(emptyRowsBottom),
    part(lowestAliveRow),
    part(killTimer),
    part(alienVoiceTimer),
    part(landingSoundPlayed),
    part(alienExplosions),
    part(currentLevel),
    part(levelCountdown),
    part(levelPending),
    part(bonusLevel),
    part(bonusTimeLeft),
    part(bossNumber),
    part(groundStyle),
    part(gameCompleted),
    part(saucer),
    part(saucerWidth),
    part(saucerHeight),
    part(saucerSpawnTimer),
    part(saucerChanceOdds),
    part(saucerPodOdds),
    part(saucerHitPodOdds),
    part(pods),
    part(podDropHeight),
    part(shieldsActive),
    part(shieldGrids),
    part(debris),
    part(debrisStepTimer),
    // What is kept between runs.
    part(highScores),
    part(highScoreNames),
    part(settingsReserved),
    part(backgroundOn),
    part(particlesOn),
    part(explosionsOn),
    part(joystickOn),
    part(joystickDeadZone),
    part(musicOn),
    part(soundOn),
    // The screens.
    part(creditsY),
    part(endingTimer),
    part(endingDone),
    part(endingMusicStage),
    part(entryRank),
    part(enteredName),
    part(enteredNameLength),
    part(gameOverSoundPlayed),
    part(nameEntryShown),
    part(gameOverFrame),
    part(gameOverAnimTimer),
    part(gameOverAnimPeriod),
    part(gameOverLastFrame),
    part(gameOverStatusBarOffset),
    part(logoMusicStarted),
    part(logoPhase),
    part(logoDone),
    part(logoStage),
    part(logoStepTimer),
    part(logoStepCount),
    part(logoHoldTimer),
    part(menuSelection),
    part(menuMarkerOffset),
    part(menuInputTimer),
    part(menuInputDelay),
    part(itemFrame),
    part(itemFrameStep),
    part(itemFrameTimer),
    part(hoverItem),
    part(previousHoverItem),
    part(cursorX),
    part(cursorY),
    part(cursorFrame),
    part(sphereFrame),
    part(sphereTimer),
    part(menuMusicOn),
    part(menuOrigin),
    part(gameOverPhase),
    part(heldConfirmInputs),
    part(heldConfirmState),
    part(calibrating),
    part(savedDeadZone),
};

// Adds the parts up without gaps between them; padding inside a struct counts, as its bytes are
// copied too.
size_t totalSize() {
  size_t size = 0;
  for (const Part& p : kParts) size += p.size;
  return size;
}

}  // namespace

size_t gameStateSize() {
  return totalSize();
}

std::string captureGameState() {
  // Has to come before the loop, which copies randomSeedCopy like any other part.
  randomSeedCopy = randomState();
  std::string state;
  state.reserve(totalSize());
  for (const Part& p : kParts) state.append(static_cast<const char*>(p.data), p.size);
  return state;
}

bool restoreGameState(std::string_view state) {
  // The sizes of the parts add up to exactly this length, so the loop below ends at the last byte
  // of the state and never reads past it.
  if (state.size() != totalSize()) return false;
  size_t at = 0;
  for (const Part& p : kParts) {
    std::memcpy(p.data, state.data() + at, p.size);
    at += p.size;
  }
  // The loop has only filled the copy; the generator draws from the restored seed once it is
  // handed over here.
  seedRandom(randomSeedCopy);
  return true;
}

namespace {

// Both ends are included.
bool within(long long value, long long low, long long high) {
  return value >= low && value <= high;
}

// The values that pick a picture or a table entry, in their ranges.
bool liveStateInRange() {
  // The limits repeat what other code counts on: 23, 5 and 5 are kLastCursorFrame,
  // kLastSphereFrame and kLastItemFrame, and a longer animation has to raise them here too.
  // kNoEntryRank itself is allowed, since it stands for no entry. The place after the last letter
  // of enteredName has to hold the terminating zero.
  bool ok = within(cursorFrame, 0, 23) && within(sphereFrame, 0, 5) && within(itemFrame, 0, 5) &&
            within(currentWeapon, 0, 2) && within(explosionFrame, 0, 9) &&
            within(gameOverFrame, 0, 7) && within(entryRank, 0, kNoEntryRank) &&
            within(enteredNameLength, 0, kNameLength) && within(menuSelection, 0, 8) &&
            within(marchTableIndex, 0, 11) && within(columnCount, 0, kFormationColumns) &&
            within(rowCount, 0, kFormationRows) && within(groundStyle, 0, 6) &&
            within(saucer.frame, 0, 19) && within(menuOrigin, 0, 1) &&
            enteredName[kNameLength] == 0;
  // Each test starts with ok, so one failure carries through to the end and no later element can
  // undo it.
  for (const Star& star : stars) ok = ok && within(star.colour, 0, 1) && within(star.frame, 0, 5);
  for (const Explosion& e : explosions) ok = ok && within(e.frame, 0, 13);
  for (const AlienExplosion& e : alienExplosions)
    ok = ok && within(e.look, 0, 4) && within(e.frame, 0, 9);
  for (const auto& row : formation)
    for (const AlienCell& cell : row)
      ok = ok && within(cell.look, 0, 4) && within(cell.frame, 0, 6);
  for (const PowerUpPod& pod : pods) ok = ok && within(pod.kind, 0, 1) && within(pod.frame, 0, 7);
  for (const BabyAlien& baby : babies)
    ok = ok && within(baby.strip, 0, 5) && within(baby.frame, 0, 18);
  for (const PlayerShot& shot : playerShots) ok = ok && within(shot.frame, 0, 3);
  for (const auto& slot : alienShots)
    for (const auto& row : slot)
      for (const AlienShot& shot : row) ok = ok && within(shot.frame, 0, 12);
  for (const DebrisParticle& d : debris) ok = ok && within(d.colour, 0, 13);
  return ok;
}

}  // namespace

bool plausibleGameState(std::string_view state) {
  // Without this, restoreGameState would refuse a state of the wrong size and the ranges below
  // would be checked on the live values instead.
  if (state.size() != totalSize()) return false;
  const std::string live = captureGameState();
  restoreGameState(state);
  const bool ok = liveStateInRange();
  // Also reseeds the generator, so the test leaves the running game, its next random numbers
  // included, as it was.
  restoreGameState(live);
  return ok;
}

uint32_t gameStateChecksum() {
  randomSeedCopy = randomState();
  // Start value and multiplier are those of 32-bit FNV-1a; the product wraps modulo 2^32. Walking
  // the table in captureGameState's order gives the same hash as that string would.
  uint32_t hash = 2166136261u;
  for (const Part& p : kParts) {
    const auto* bytes = static_cast<const unsigned char*>(p.data);
    for (size_t i = 0; i < p.size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  }
  return hash;
}

}  // namespace vx
