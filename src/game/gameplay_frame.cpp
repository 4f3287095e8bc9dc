#include "game/gameplay_frame.h"

#include "catalogue/sound_catalogue.h"
#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/boss.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "enemies/saucer.h"
#include "enemies/shields.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/explosions.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/stars.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "platform/keycodes.h"
#include "screens/bitmap_font.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

namespace {

// In-game music: a new track, chosen afresh, as soon as none plays. A track
// whose file is missing reports -1 and counts as silent, so the other one
// still plays; with neither loaded there is nothing to choose.
void playMusic() {
  if (musicOn) {
    const int status1 = soundStatus(music1Sound);
    const int status2 = soundStatus(music2Sound);
    if (status1 <= 0 && status2 <= 0 && (status1 == 0 || status2 == 0))
      playSound(rand() % 50 < 25 ? music1Sound : music2Sound, 0);
  } else {
    if (soundStatus(music1Sound) != 0) stopSound(music1Sound);
    if (soundStatus(music2Sound) != 0) stopSound(music2Sound);
  }
}

// The level advance. The boss level ends only through the boss's own end.
void advanceLevel() {
  if (aliensLeft < 1 && levelCountdown == 0 && bossNumber == 0) {
    currentLevel += 1;
    levelCountdown = 3.0f;
    endBonusLevel();
  }
}

// The countdown of the closing phase; its banner lies on top of the frame.
void runLevelCountdown() {
  if (levelCountdown <= 0) return;
  drawLevelBanner();
  levelCountdown -= frameDelta;
  if (levelCountdown <= 0) {
    levelCountdown = 0;
    levelPending = 0;
    setUpLevel();
  }
}

}  // namespace

void drawLevelBanner() {
  if (currentLevel > 36) return;
  currentWeapon = 0;  // every level starts with weapon 0
  if (levelCountdown > 3) return;
  if (levelCountdown > 1) {
    drawBitmapText(316, 325, "LEVEL", 1);
    drawBitmapNumber(460, 325, currentLevel, 1);
    // By the level's number: the flag is only set once the level is built.
    if (isBonusLevel(currentLevel)) drawBitmapText(340, 355, "BONUS", 1);
  } else {
    drawBitmapText(376, 325, "GO", 1);
  }
}

void gameplayFrame() {
  // ---- Update ------------------------------------------------------------------
  waitForClockTick();
  advanceLevel();
  if (killTimer > 0) killTimer -= frameDelta;
  inputDevices.read();
  steerShip();
  handleTrigger();
  if (inputDevices.keys[plat::kKeyF1]) seedStarfield();
  selectWeapon();
  playMusic();
  placeShipSprite();
  updatePlayerShots();
  if (levelCountdown == 0) marchAndAnimate();
  alienVoices();
  babySounds();
  if (bossNumber == 0) updateAlienShots();
  updateExplosions();
  updateAlienExplosions();
  tickAlienFireClock();
  saucerAppear();
  saucerAnimateAndMove();
  saucerDrops();
  updatePods();
  podHits();
  saucerHits();
  fadeSaucerFlash();
  checkLanding();
  hitAliensWithPlayerShots();
  fadeHitFlashes();
  shootBabies();
  updateBabies();
  fadeHitFlash();
  hitPlayerWithAlienShots();
  updateShipExplosion();
  clampWeaponLoad();
  if (shieldsActive) {
    shootShields();
    bombShields();
  }
  updateDebris();
  updateExtraLife();
  // Bonus levels have no ground: their stars stream downwards, ten times faster.
  if (groundStyle == 6)
    moveStars(0, 1, 0, 10.0f);
  else
    moveStars(-1, 0, 1.0f, 0);
  twinkleStars();

  // ---- Drawing -----------------------------------------------------------------
  displayDevice.clear(0);
  if (backgroundOn) drawStars();
  if (bossNumber == 3 && levelCountdown == 0) updateBoss();
  if (shieldsActive) drawShields();
  drawPlayerShots();
  if (bossNumber == 0) drawAlienShots(0, 3);
  drawPods();
  drawSaucer();
  drawShip();
  drawAlienShots(4, 4);
  drawFormation();
  drawAlienExplosions();
  if (explosionsOn) drawExplosions();
  drawExtraLifeMarker();
  drawStatusBarAndGround();
  drawEnergyBar();
  if (bossNumber > 0 && levelCountdown == 0) drawBossStrength();
  if (particlesOn) drawDebris();
  drawCounters();
  if (bonusLevel && levelCountdown == 0) runBonusTimer();

  // ---- Closing -----------------------------------------------------------------
  endFrameTiming();
  runLevelCountdown();
  displayDevice.flip();
}

}  // namespace vx
