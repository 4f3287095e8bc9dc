/*
 * Keeps the score and lives, pays out extra lives and draws the status display. Points only change
 * the score; the threshold check happens in the per-frame update, which also moves the marker that
 * the drawing step shows later. The drawing functions read shared game state and skip pictures
 * that are null.
 */
#include "game/score.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/babies.h"
#include "enemies/level.h"
#include "engine/sound_table.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "screens/bitmap_font.h"
#include "shell/frame_clock.h"
#include "shell/startup.h"

namespace vx {

int score = 0;
int lives = 3;
int lastBonusScore = 0;
int16_t gameOverPending = 0;

int16_t extraLifeMarkerOn = 0;
float extraLifeMarkerX = 0;
float extraLifeMarkerY = 0;
float extraLifeMarkerTime = 0;

namespace {

constexpr float kMarkerStartY = 540;
constexpr float kMarkerRiseSpeed = 40;  // pixels per second
constexpr float kMarkerLifetime = 0.75f;

// Pictures that a missing catalogue entry leaves out.
void drawKeyedAt(Sprite* sprite, int x, int y) {
  if (sprite == nullptr) return;
  sprite->setPosition(x, y);
  sprite->drawKeyed(displayDevice.backBuffer());
}

void drawClippedAt(Sprite* sprite, int x, int y) {
  if (sprite == nullptr) return;
  sprite->setPosition(x, y);
  sprite->drawClipped(displayDevice.backBuffer(), kScreenRect);
}

}  // namespace

void awardPoints(int points) {
  score += points;
}

void deductPoints(int points) {
  score -= points;
  // lastBonusScore is not lowered with the score, so winning lost points back does not pay for the
  // same threshold twice.
  if (score < 0) score = 0;
}

void updateExtraLife() {
  // With a base of 750 and a score of 2300, the threshold is 1500: 2300 % 1500 is 800, so the base
  // becomes 1500. The next call passes 2250 and grants a second life.
  if (score >= lastBonusScore + kExtraLifeStep) {
    // Deliberately one life per frame, with the new base taken modulo the
    // threshold just passed: a jump over several thresholds is paid out over
    // the following frames and can skip a threshold.
    lastBonusScore = score - score % (lastBonusScore + kExtraLifeStep);
    if (soundOn) playSound(oneUpSound, 0);
    lives += 1;
    extraLifeMarkerOn = 1;
    extraLifeMarkerX = playerX + 10;
    extraLifeMarkerY = kMarkerStartY;
    extraLifeMarkerTime = kMarkerLifetime;
  }
  // Also runs in the call that starts the marker. Over its 0.75 s at 40 pixels per second it rises
  // about 30 pixels.
  if (extraLifeMarkerOn) {
    extraLifeMarkerY -= kMarkerRiseSpeed * frameDelta;
    extraLifeMarkerTime -= frameDelta;
    if (extraLifeMarkerTime <= 0) extraLifeMarkerOn = 0;
  }
}

void drawExtraLifeMarker() {
  if (!extraLifeMarkerOn) return;
  drawKeyedAt(oneUpSprite, static_cast<int>(extraLifeMarkerX), static_cast<int>(extraLifeMarkerY));
}

void drawStatusBarAndGround() {
  drawClippedAt(statusBar, 0, 0);
  // The order decides what overlaps: the corner pieces cover the babies, while the babies lie over
  // the ground strip.
  if (groundStyle == 6 || !backgroundOn) {
    drawBabies();
    drawKeyedAt(cornerLeft, 0, 575);
    drawKeyedAt(cornerRight, 700, 575);
  } else {
    if (groundStyle >= 0 && groundStyle < 6) drawKeyedAt(groundSprites[groundStyle], 0, 568);
    drawBabies();
  }
}

void drawEnergyBar() {
  // The loop below includes both ends, so a length of 0 would still draw one column without this
  // return.
  if (energyBarLength <= 0) return;
  Sprite* colour = energyRed;
  // With a maximum of 200, energy above 100 is green, 51 to 100 yellow, and 50 or less red.
  if (playerEnergy > playerEnergyMax / 2) {
    colour = energyGreen;
  } else if (playerEnergy > playerEnergyMax / 4) {
    colour = energyYellow;
  }
  // One 1-pixel column per unit, both ends included: 200 energy gives 51.
  for (int i = 0; i <= energyBarLength; ++i) drawKeyedAt(colour, 18 + i, 583);
}

void drawCounters() {
  drawBitmapNumber(212, 8, score, 0);
  drawBitmapNumber(542, 8, lives, 0);
  drawBitmapNumber(622, 8, currentLevel, 0);
  if (currentWeapon >= 0 && currentWeapon < 3) drawKeyedAt(weaponIcons[currentWeapon], 735, 580);
  if (currentWeapon > 0) drawBitmapNumber(765, 585, ammo[currentWeapon], 0);
}

}  // namespace vx
