#include "enemies/formation.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/collision.h"
#include "enemies/level.h"
#include "enemies/saucer.h"
#include "enemies/shields.h"
#include "engine/sound_table.h"
#include "engine/sprite.h"
#include "game/explosions.h"
#include "game/score.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

// ---- Formation grid ----------------------------------------------------------------

AlienCell formation[kFormationRows][kFormationColumns] = {};

// ---- Formation geometry and march ----------------------------------------------------

float formationX = 0;
float formationY = 0;
// 50 x 50 until the level set-up sets them.
int cellWidth = 50;
int cellHeight = 50;
int columnCount = 6;
int rowCount = 5;
int16_t marchStep = -15;
int16_t descentStep = 25;
float marchTimer = 0;
float marchInterval = 2.0f;
float marchIntervalTable[11] = {};
int marchTableIndex = 0;
int formationWidth = 0;
int formationHeight = 270;

// ---- Kill bookkeeping ----------------------------------------------------------------

int16_t aliensLeft = 0;
int16_t columnAlive[kFormationColumns] = {};
int16_t rowAlive[kFormationRows] = {};
int16_t emptyColumnsLeft = 0;
int16_t emptyColumnsRight = 0;
int16_t emptyRowsBottom = 0;
int16_t lowestAliveRow[kFormationColumns] = {};
float killTimer = 0;

// ---- Alien voices and landing --------------------------------------------------------

float alienVoiceTimer = 0;
int16_t landingSoundPlayed = 0;

// ---- Alien death explosions ----------------------------------------------------------

AlienExplosion alienExplosions[kAlienExplosionCount] = {};

int usedRows() {
  return rowCount < 0 ? 0 : rowCount > kFormationRows ? kFormationRows : rowCount;
}

int usedColumns() {
  return columnCount < 0 ? 0 : columnCount > kFormationColumns ? kFormationColumns : columnCount;
}

namespace {

// Horizontal and vertical distance between neighbouring cells.
int columnPitch() {
  return cellWidth + 15;
}
int rowPitch() {
  return cellHeight + 5;
}

// Lower edge of the lowest row that still has aliens.
float formationBottom() {
  return formationY + formationHeight - emptyRowsBottom * rowPitch();
}

void stepMarch() {
  marchTimer += frameDelta;
  if (marchTimer < marchInterval) return;
  marchTimer = 0;
  formationX += marchStep;
  // The living part of the formation decides the turn. The step just taken is
  // deliberately not undone, so the aliens may stand up to one step beyond
  // the limit.
  const int pitch = columnPitch();
  if (emptyColumnsLeft * pitch + formationX <= 15 ||
      formationWidth + formationX - emptyColumnsRight * pitch >= 785) {
    marchStep = static_cast<int16_t>(-marchStep);
    formationY += descentStep;
  }
}

void animateCell(AlienCell& cell, int row) {
  cell.animTimer += frameDelta;
  if (cell.animTimer < cell.animPeriod) return;
  if (row == 2) {
    // Row 2 keeps its eyes open (frame 0) and blinks (frame 1) for one period
    // now and then.
    cell.animTimer = 0;
    if (cell.blinkOpen == 0) {
      cell.blinkOpen = 1;
      cell.frame = 0;
    } else if (rand() % 10 == 1) {
      cell.blinkOpen = 0;
      cell.frame = 1;
    }
    return;
  }
  // A long frame skips animation frames.
  cell.frame = static_cast<int16_t>(cell.animTimer / cell.animPeriod + cell.frame + 0.5);
  cell.animTimer = 0;
  if (cell.frame >= 6) cell.frame = 0;
}

void playAlienVoice() {
  const int r = rand() % 100;
  if (r < 60) playSound(alienSounds[r / 10], 0);
}

// The sounds of a kill. A row-2 alien dies with the sludge sound and no burst;
// the others explode with one of the four explosion sounds.
void killCell(int row, int column, const PlayerShot& shot) {
  AlienCell& cell = formation[row][column];
  const int panX = static_cast<int>(shot.x);
  if (cell.look == 2) {
    spawnAlienExplosion(row, column);
    if (soundOn) playInstance(sludgeSounds, 2, panX);
  } else {
    spawnAlienExplosion(row, column);
    spawnExplosion(row, column, EXPLODE_CELL);
    if (soundOn) playExplosionSound(rand() % 200 / 50, panX);
  }
  aliensLeft = static_cast<int16_t>(aliensLeft - 1);
  killTimer = 2.5f;
  // The march speeds up at every fifth kill and when one alien is left.
  if (aliensLeft % 5 == 0 || aliensLeft == 1) {
    if (marchTableIndex >= 0 && marchTableIndex < 11) {
      marchInterval = marchIntervalTable[marchTableIndex];
    }
    ++marchTableIndex;
  }
  cell.alive = 0;
  markKilled(row, column);
  updateLowestAliveRow(column);
  awardPoints(5);
}

// Tests one shot against the living aliens until it hits one.
void hitAliensWithShot(PlayerShot& shot) {
  const int rows = usedRows();
  const int columns = usedColumns();
  GridLines<kFormationColumns, kFormationRows> lines;
  if (!lines.find(
          static_cast<int>(shot.x), static_cast<int>(shot.y), shot.height, shot.width, columns,
          rows, [](int c) { return static_cast<int>(formationX + c * columnPitch()); },
          [](int r) { return static_cast<int>(formationY + r * rowPitch()); }, cellWidth,
          cellHeight)) {
    return;
  }
  for (int row = 0; row < rows; ++row) {
    if (!lines.down[row]) continue;
    for (int column = 0; column < columns; ++column) {
      AlienCell& cell = formation[row][column];
      if (!cell.alive || !lines.meet(row, column)) continue;
      cell.hitPoints -= shot.damage;
      if (cell.hitPoints > 0) {
        if (soundOn) playInstance(&pulseSound, 1, static_cast<int>(shot.x));
        awardPoints(1);
        cell.hitFlash = 0.12f;
      } else {
        killCell(row, column, shot);
      }
      spendPlayerShot(shot);
      return;
    }
  }
}

// Empties the play field after a landing that leaves lives: the level is
// built again when the 5 s countdown ends.
void restartAfterLanding() {
  levelCountdown = 5.0f;
  landingSoundPlayed = 0;
  clearDebris();
  clearAlienExplosions();
  clearExplosions();
  for (BabyAlien& baby : babies) baby.state = 0;
  saucer.state = 0;
  for (int slot = 0; slot < kAlienShotSlots; ++slot) {
    for (int row = 0; row < usedRows(); ++row) {
      for (int column = 0; column < usedColumns(); ++column) {
        if (alienShots[slot][row][column].active) releaseAlienShot(slot, row, column);
      }
    }
  }
}

void drawSprite(Sprite* sprite, int x, int y) {
  if (sprite == nullptr) return;
  sprite->setPosition(x, y);
  sprite->drawKeyed(displayDevice.backBuffer());
}

}  // namespace

void marchAndAnimate() {
  stepMarch();
  for (int row = 0; row < usedRows(); ++row) {
    for (int column = 0; column < usedColumns(); ++column) animateCell(formation[row][column], row);
  }
}

void alienVoices() {
  if (!soundOn || currentLevel == 36 || levelCountdown != 0) return;
  alienVoiceTimer += frameDelta;
  if (alienVoiceTimer <= 12.0f) return;
  alienVoiceTimer = 0;
  playAlienVoice();
}

void updateAlienExplosions() {
  for (AlienExplosion& explosion : alienExplosions) {
    if (explosion.active != 1.0f) continue;
    if (explosion.look < 0 || explosion.look >= kFormationRows) {
      explosion.active = 0;
      continue;
    }
    const int frames = kAlienExplosionFrames[explosion.look];
    if (explosion.frame + 1 == frames) {
      explosion.active = 0;
      continue;
    }
    explosion.animTimer += frameDelta;
    if (explosion.animTimer > explosion.animPeriod) {
      explosion.frame =
          static_cast<int16_t>(explosion.animTimer / explosion.animPeriod + explosion.frame + 0.5);
      explosion.animTimer = 0;
      if (explosion.frame >= frames) explosion.active = 0;
    }
  }
}

void checkLanding() {
  if (bossNumber == 0 && currentLevel < 36 && formationBottom() >= 550) {
    // The restart below clears the mark again, so the alarm deliberately
    // sounds once more in the next frame of the countdown.
    if (soundOn && !landingSoundPlayed && lives != 1) {
      playSound(landingSound, 0);
      landingSoundPlayed = 1;
    }
    // A landing while the game is already ending costs no further life, and
    // none is taken below 0: a landing while the last ship explodes ends the
    // game like any other loss of the last life.
    if (!gameOverPending && lives > 0) --lives;
    gameOverPending = 1;
    playerFireLock = 1;
    saucer.state = 0;
    for (BabyAlien& baby : babies) baby.state = 0;
    if (lives > 0 && levelCountdown <= 0) restartAfterLanding();
  }
  const int bottom = static_cast<int>(formationY) + formationHeight - emptyRowsBottom * rowPitch();
  if (bottom >= 450) shieldsActive = 0;
}

void hitAliensWithPlayerShots() {
  for (PlayerShot& shot : playerShots) {
    if (shot.active) hitAliensWithShot(shot);
  }
}

void fadeHitFlashes() {
  for (int row = 0; row < usedRows(); ++row) {
    for (int column = 0; column < usedColumns(); ++column) {
      AlienCell& cell = formation[row][column];
      // May end slightly below 0; only its sign matters.
      if (cell.hitFlash > 0) cell.hitFlash -= frameDelta;
    }
  }
}

void drawFormation() {
  for (int row = 0; row < usedRows(); ++row) {
    for (int column = 0; column < usedColumns(); ++column) {
      const AlienCell& cell = formation[row][column];
      if (!cell.alive || cell.look < 0 || cell.look >= kFormationRows) continue;
      const int picture = cell.hitFlash > 0 ? 6 : cell.frame;
      if (picture < 0 || picture > 6) continue;
      drawSprite(alienSprites[cell.look][picture],
                 static_cast<int>(formationX + column * columnPitch()),
                 static_cast<int>(formationY + row * rowPitch()));
    }
  }
}

void drawAlienExplosions() {
  for (const AlienExplosion& explosion : alienExplosions) {
    if (explosion.active != 1.0f) continue;
    if (explosion.look < 0 || explosion.look >= kFormationRows) continue;
    if (explosion.frame < 0 || explosion.frame >= kAlienExplosionFrames[explosion.look]) continue;
    drawSprite(explosionTable[explosion.look][explosion.frame], explosion.x, explosion.y);
  }
}

void spawnAlienExplosion(int row, int column) {
  for (AlienExplosion& explosion : alienExplosions) {
    if (explosion.active != 0) continue;
    explosion.active = 1.0f;
    explosion.x = static_cast<int>(column * columnPitch() - 5 + formationX);
    explosion.y = static_cast<int>(row * rowPitch() - 5 + formationY);
    explosion.look = static_cast<int16_t>(formation[row][column].look);
    explosion.frame = 0;
    explosion.animTimer = 0;
    explosion.animPeriod = 0.05f;
    return;
  }
}

void markKilled(int row, int column) {
  if (row < 0 || row >= kFormationRows || column < 0 || column >= kFormationColumns) return;
  const int columns = usedColumns();
  const int rows = usedRows();
  columnAlive[column] = static_cast<int16_t>(columnAlive[column] - 1);
  int16_t left = 0;
  while (left < columns && columnAlive[left] == 0) ++left;
  emptyColumnsLeft = left;
  int16_t right = 0;
  while (right < columns && columnAlive[columns - 1 - right] == 0) ++right;
  emptyColumnsRight = right;
  rowAlive[row] = static_cast<int16_t>(rowAlive[row] - 1);
  int16_t bottom = 0;
  while (bottom < rows && rowAlive[rows - 1 - bottom] == 0) ++bottom;
  emptyRowsBottom = bottom;
}

void updateLowestAliveRow(int column) {
  if (column < 0 || column >= kFormationColumns) return;
  int row = usedRows() - 1;
  while (row >= 0 && !formation[row][column].alive) --row;
  lowestAliveRow[column] = static_cast<int16_t>(row);
}

void clearAlienExplosions() {
  for (AlienExplosion& explosion : alienExplosions) explosion.active = 0;
}

}  // namespace vx
