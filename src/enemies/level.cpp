/*
 * Turns currentLevel into a playable level by overwriting the global state that the formation,
 * saucer, shields and player code reads each frame. setUpLevel picks the set, setUpLevelSet finds
 * the position within it, and buildLevel combines one row of each table into sizes, odds, hit
 * points and march speeds. Level 36 goes to the boss builder instead, and anything above it to the
 * ending. The bonus clock only advances currentLevel and starts levelCountdown; building is a
 * separate, later step.
 */
#include "enemies/level.h"

#include "catalogue/sound_catalogue.h"
#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/boss.h"
#include "enemies/formation.h"
#include "enemies/saucer.h"
#include "enemies/shields.h"
#include "engine/sound_table.h"
#include "game/explosions.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/stars.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "screens/bitmap_font.h"
#include "screens/ending.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

int currentLevel = 1;
float levelCountdown = 0;
int16_t levelPending = 0;
int bonusLevel = 0;
float bonusTimeLeft = 0;
int bossNumber = 0;
int groundStyle = 0;
int gameCompleted = 0;

namespace {

// ---- Level tables ------------------------------------------------------------------

// One level of a set, by its position k = 1..7 in the set.
struct LevelShape {
  int columns;
  int groundStyle;  // level 1 itself uses style 0
  int saucerChanceOdds;
  int saucerPodOdds;
  int randomFireOdds;
  bool bonus;
  // Valid entries in marchIntervals: one per fifth kill plus one for the last survivor. Six
  // columns make 30 aliens, so entries are taken at 25, 20, 15, 10, 5, 1 and 0 left, which is 7.
  int marchEntries;
  float marchIntervals[11];
};

constexpr LevelShape kShapes[7] = {
    {6, 1, 15, 10, 200, false, 7, {1.0f, 0.5f, 0.3f, 0.1f, 0.07f, 0.03f, 0.01f}},
    {7, 1, 15, 10, 200, false, 8, {1.0f, 0.5f, 0.3f, 0.1f, 0.07f, 0.05f, 0.03f, 0.01f}},
    {8, 3, 12, 10, 175, false, 9, {1.0f, 0.5f, 0.3f, 0.1f, 0.07f, 0.05f, 0.03f, 0.02f, 0.01f}},
    {9,
     4,
     10,
     10,
     150,
     false,
     10,
     {1.0f, 0.5f, 0.4f, 0.3f, 0.1f, 0.08f, 0.07f, 0.06f, 0.04f, 0.01f}},
    {10,
     5,
     5,
     10,
     100,
     false,
     11,
     {1.0f, 0.5f, 0.4f, 0.3f, 0.1f, 0.08f, 0.07f, 0.06f, 0.04f, 0.01f, 0.007f}},
    {10,
     5,
     5,
     10,
     100,
     false,
     11,
     {1.0f, 0.5f, 0.4f, 0.3f, 0.1f, 0.08f, 0.07f, 0.06f, 0.04f, 0.01f, 0.001f}},
    {10,
     6,
     2,
     2,
     1000,
     true,
     11,
     {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
};

// What the rows of a set's formation carry, top row first.
struct SetComposition {
  int16_t weapon[5];  // levels 1..5 of the set
  int hitPoints[5];
  int16_t oneWeapon;  // level 6: every row the same
  int oneWeaponHitPoints;
  // Repeats the kRowPeriods value of the row that carries the same weapon in the fifth set, so a
  // weapon keeps its animation speed in level 6.
  float oneWeaponPeriod;
};

constexpr SetComposition kSets[5] = {
    {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, 0, 1, 0.24f},
    {{0, 0, 0, 1, 0}, {10, 10, 10, 10, 1}, 1, 10, 0.29f},
    {{0, 0, 2, 1, 0}, {15, 15, 15, 10, 1}, 2, 15, 0.17f},
    {{0, 3, 2, 1, 0}, {20, 20, 15, 10, 1}, 3, 20, 0.11f},
    {{4, 3, 2, 1, 0}, {25, 20, 15, 10, 1}, 4, 25, 0.01f},
};

// Every set's bonus level.
constexpr int16_t kBonusWeapons[5] = {4, 3, 2, 1, 0};
constexpr int kBonusHitPoints[5] = {25, 20, 15, 10, 1};

// Seconds per animation frame by row, top row first; used in every level of a set except the
// sixth.
constexpr float kRowPeriods[5] = {0.01f, 0.11f, 0.17f, 0.29f, 0.24f};

constexpr int kLevelsPerSet = 7;

void freeBabies() {
  for (BabyAlien& baby : babies) baby.state = 0;
}

void freePods() {
  for (PowerUpPod& pod : pods) pod.state = 0;
}

// What only the build of level 1 does: the start of a new game.
void resetNewGame() {
  bossNumber = 0;
  bonusLevel = 0;
  groundStyle = 0;
  extraLifeMarkerOn = 0;
  for (BabyAlien& baby : babies) {
    baby.state = 0;
    baby.animTimer = 0;
    baby.animPeriod = 0.07f;
  }
  babyDropOdds = 20;
  shieldsActive = 1;
  podDropHeight[0] = 30;
  podDropHeight[1] = 20;
  freePods();
  saucer.state = 0;
  cellWidth = cellHeight = 50;
  playerSpeed = 425;
  playerEnergyMax = 200;
  playerEnergy = playerEnergyMax;
  energyBarLength = playerEnergy / 4;
  ammo[1] = 10;
  ammo[2] = 25;
  clearAlienExplosions();
  clearDebris();
  clearExplosions();
}

// Needs rowCount and columnCount already set for this level, with set in 1..5 and k in 1..7, since
// neither is checked here.
void fillFormation(int set, int k) {
  const SetComposition& composition = kSets[set - 1];
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < columnCount; ++c) {
      AlienCell& cell = formation[r][c];
      cell.alive = 1;
      cell.look = r;
      cell.hitFlash = 0;
      if (k == 7) {
        cell.hitPoints = kBonusHitPoints[r];
        cell.weapon = kBonusWeapons[r];
      } else if (k == 6) {
        cell.hitPoints = composition.oneWeaponHitPoints;
        cell.weapon = composition.oneWeapon;
      } else {
        cell.hitPoints = composition.hitPoints[r];
        cell.weapon = composition.weapon[r];
      }
      cell.blinkOpen = r == 2 ? 1 : 0;
      // A random start frame of 1..4 keeps neighbouring aliens from animating in step.
      cell.frame = int16_t(rand() % 4 + 1);
      cell.animTimer = 0;
      cell.animPeriod = k == 6 ? composition.oneWeaponPeriod : kRowPeriods[r];
    }
  }
}

void buildLevel(int set, int k) {
  const LevelShape& shape = kShapes[k - 1];
  if (currentLevel == 1) resetNewGame();

  // 1. Ground, shields and stars.
  groundStyle = currentLevel == 1 ? 0 : shape.groundStyle;
  shieldsActive = shape.bonus ? 0 : 1;
  if (currentLevel != 1) seedStarfield();
  if (shape.bonus) {
    bonusLevel = 1;
    // The first tick drops this just below 16, so the display starts at 15 and the timer sound
    // plays at once.
    bonusTimeLeft = 16.0f;
    // A full spawn clock lets saucerAppear launch a saucer in the first frame after the countdown.
    saucerSpawnTimer = 1.0f;
    freeBabies();
  }
  // 2. Shields intact.
  resetShields();
  // 3. The formation's size.
  columnCount = shape.columns;
  rowCount = 5;
  // checkLanding sets this even when lives remain, so the rebuilt level has to clear it.
  gameOverPending = 0;
  // 4. Player and saucer sizes and odds; the player's per-level state.
  saucerWidth = saucerHeight = 50;
  saucerChanceOdds = shape.saucerChanceOdds;
  saucerPodOdds = shape.saucerPodOdds;
  saucerHitPodOdds = 5;
  saucer.hitFlash = 0;
  playerWidth = playerHeight = 50;
  playerMargin = 100;
  resetPlayerWeapons();
  // 5. Aliens to kill.
  aliensLeft = int16_t(rowCount * columnCount);
  for (int c = 0; c < columnCount; ++c) lowestAliveRow[c] = 4;
  // 6. The march speeds that the kills step through.
  for (int i = 0; i <= aliensLeft / 5 && i < shape.marchEntries; ++i)
    marchIntervalTable[i] = shape.marchIntervals[i];
  marchTableIndex = 0;
  // 7. Where the formation starts and how it marches.
  formationWidth = (cellWidth + 15) * columnCount - 15;
  // Centres the formation on the 800-pixel screen: 6 columns are 375 wide and start at x 212, 10
  // columns are 635 wide and start at 82.
  formationX = float((800 - formationWidth) / 2);
  // Ordinary levels must start at exactly 50 or higher up: saucerAppear holds the saucer back
  // until formationY exceeds 50, which the first descent brings about.
  formationY = shape.bonus ? 100.0f : 50.0f;
  marchStep = -15;
  descentStep = 25;
  marchTimer = 0;
  // Holds until the fifth kill, when killCell takes entry 0 of the table.
  marchInterval = 2.0f;
  // 8. Fire odds and the formation's height.
  randomFireOdds = shape.randomFireOdds;
  aimedFireOdds = 20;
  formationHeight = (cellHeight + 5) * rowCount - 5;
  // 9. Bookkeeping of the living.
  for (int c = 0; c < columnCount; ++c) columnAlive[c] = int16_t(rowCount);
  for (int r = 0; r < rowCount; ++r) rowAlive[r] = int16_t(columnCount);
  emptyColumnsLeft = emptyColumnsRight = emptyRowsBottom = 0;
  // 10. Every used cell.
  fillFormation(set, k);
  // 11. No explosions, no alien shots, fresh fire budgets.
  clearExplosions();
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < columnCount; ++c) {
      // Clearing the flag is enough, because the budget and shot count these shots were charged to
      // are zeroed right below.
      for (int s = 0; s < kAlienShotSlots; ++s) alienShots[s][r][c].active = 0;
      formation[r][c].fireBudgetUsed = 0;
      formation[r][c].fireBudgetLimit = 100;
      formation[r][c].shotsInFlight = 0;
    }
  }
}

// After the last level: the ending picture and its screen.
void startEnding() {
  gameCompleted = 1;
  endingMusicStage = 1;
  stopAllSounds();
  // Frees the picture of an earlier win; deleting a null pointer does nothing.
  delete endingPicture;
  endingPicture = new Sprite(&displayDevice, "pics/ending/end.bmp", 800, 600, 1);
  endingPicture->setColorKey(0);
  endingPicture->setFrame(0);
  gameState = STATE_ENDING;
}

}  // namespace

void setUpLevelSet(int set) {
  const int first = (set - 1) * kLevelsPerSet + 1;
  const int k = currentLevel - first + 1;
  // Must precede the range check: level 36 gives k = 8 in set 5 and would otherwise build nothing.
  if (set == 5 && currentLevel == kLastLevel) {
    setUpBossLevel();  // the last set's builder also builds the boss level
    return;
  }
  if (k < 1 || k > kLevelsPerSet) return;
  buildLevel(set, k);
}

bool isBonusLevel(int level) {
  return level >= 1 && level < kLastLevel && level % kLevelsPerSet == 0;
}

void setUpLevel() {
  playerFireLock = 0;
  if (currentLevel > kLastLevel) {
    startEnding();
    return;
  }
  if (currentLevel < 1) return;
  // Level 28 gives 27 / 7 + 1 = 4. Level 36 would give 6, so everything from 29 up is held at set
  // 5.
  const int set = currentLevel >= 29 ? 5 : (currentLevel - 1) / kLevelsPerSet + 1;
  setUpLevelSet(set);
}

void runBonusTimer() {
  // The sound plays when the whole second changes. Conversion truncates towards zero, so
  // everything between 1 and -1 counts as 0, and the level runs on for a second with 0 on display.
  const int before = int(bonusTimeLeft);
  bonusTimeLeft -= frameDelta;
  const int after = int(bonusTimeLeft);
  if (after != before && soundOn && after >= 0) playSound(timerSound, 0);
  if (bonusTimeLeft > -1.0f) {
    drawBitmapNumber(25, 500, bonusTimeLeft > 0 ? int(bonusTimeLeft) : 0, 1);
    return;
  }
  drawBitmapNumber(25, 500, 0, 1);
  currentLevel += 1;
  levelCountdown = 3.0f;
  endBonusLevel();
}

// Leaves currentLevel and levelCountdown to the caller. Clearing bonusLevel also makes a second
// call harmless to the saucer clock and pods of an ordinary level.
void endBonusLevel() {
  if (!bonusLevel) return;
  bonusLevel = 0;
  saucerSpawnTimer = 0;
  freePods();
}

}  // namespace vx
