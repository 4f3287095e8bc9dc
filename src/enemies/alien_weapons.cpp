#include "enemies/alien_weapons.h"

#include <cstdlib>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/collision.h"
#include "enemies/level.h"
#include "enemies/shields.h"
#include "engine/sound_table.h"
#include "engine/sprite.h"
#include "game/score.h"
#include "game/ship.h"
#include "persist/settings.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

// ---- Alien shots -----------------------------------------------------------------------

AlienShot alienShots[kAlienShotSlots][kFormationRows][kFormationColumns] = {};

// ---- Firing odds ---------------------------------------------------------------------

float alienFireTimer = 0;
int randomFireOdds = 200;
int aimedFireOdds = 20;

namespace {

constexpr int kMaxShotsInFlight = 3;

// Top-left corner of cell (row, column) at the formation's current position.
float cellX(int column) {
  return formationX + column * (cellWidth + 15);
}
float cellY(int row) {
  return formationY + row * (cellHeight + 5);
}

// Where an acid drop sits in its alien's mouth, by variant.
constexpr int kAcidMouthX[3] = {2, 18, 34};
constexpr int kAcidMouthY[3] = {40, 50, 40};

bool validCell(int row, int column) {
  return row >= 0 && row < kFormationRows && column >= 0 && column < kFormationColumns;
}

// What a new shot of each kind starts with; position and acid variant aside.
struct ShotKind {
  int16_t cost;
  float phase;
  int offsetX, offsetY;
  int width, height;
  int16_t firstFrame, lastFrame;
  float animPeriod;
  int damage;
  float speed;
  float accel;
};

constexpr ShotKind kShotKinds[5] = {
    {50, 0.0f, 22, 50, 5, 5, 0, 1, 0.12f, 50, 170.0f, 0.0f},      // bullet
    {100, 10.0f, 0, 50, 40, 590, 0, 3, 0.01f, 1, 0.0f, 0.0f},     // lightning
    {30, 0.0f, 0, 0, 15, 20, 0, 12, 0.12f, 50, 0.0f, 12.75f},     // acid (placed by variant)
    {50, 0.0f, 10, 50, 40, 25, 0, 5, 0.01f, 100, 340.0f, 0.0f},   // missile
    {100, 0.0f, 20, 50, 10, 20, 12, 13, 0.06f, 0, 170.0f, 0.0f},  // bomb
};

// Advances the animation clock; returns true when the frame stepped.
bool stepAnimation(AlienShot& shot) {
  shot.animTimer += frameDelta;
  if (shot.animTimer < shot.animPeriod) return false;
  shot.animTimer = 0;
  ++shot.frame;
  return true;
}

// Animates and starts the loop again at loopStart after lastFrame.
void animateLooping(AlienShot& shot, int16_t loopStart) {
  if (stepAnimation(shot) && shot.frame > shot.lastFrame) shot.frame = loopStart;
}

// Bullets and missiles fall at their speed until they leave the screen.
void updateFallingShot(AlienShot& shot, int slot, int row, int column) {
  shot.y += shot.speed * frameDelta;
  animateLooping(shot, 0);
  if (shot.y >= 600) releaseAlienShot(slot, row, column);
}

// A beam stays where its alien fired it and lasts ten frames, counted per
// frame whatever their length.
void updateLightning(AlienShot& shot, int slot, int row, int column) {
  animateLooping(shot, 0);
  shot.phase -= 1;
  if (shot.phase <= 0) releaseAlienShot(slot, row, column);
}

void updateAcid(AlienShot& shot, int slot, int row, int column) {
  if (shot.phase < 1.0f) {
    // Growing in the mouth: it follows its alien (the boss sways its drops
    // itself).
    if (bossNumber == 0) {
      shot.x = cellX(column) + kAcidMouthX[shot.variant];
      shot.y = cellY(row) + kAcidMouthY[shot.variant];
    }
    // No wrap here: stepping from frame 5 to 6 lets the drop fall.
    if (stepAnimation(shot) && shot.frame == 6) shot.phase = 1.0f;
  } else if (shot.phase < 2.0f) {
    // Falling: the speed is in pixels per frame and grows per second.
    shot.speed += shot.accel * frameDelta;
    shot.y += shot.speed;
    if (shot.y >= 570) {
      if (soundOn) playSound(acidSound, 0);
      shot.y = 570;
      shot.phase = 2.0f;
      shot.frame = 7;
      burstDebris(static_cast<int>(shot.x + 8), 570, DEBRIS_GREEN);
    }
  } else {
    // Splashing on the ground for one second.
    animateLooping(shot, 7);
    shot.phase += frameDelta;
    if (shot.phase >= 3.0f) releaseAlienShot(slot, row, column);
  }
}

void updateBomb(AlienShot& shot, int slot, int row, int column) {
  if (shot.phase < 2.0f) {
    shot.y += shot.speed * frameDelta;
    animateLooping(shot, 12);
    if (shot.y >= 580) {
      // On the ground the bomb becomes a 60 x 100 blast.
      if (soundOn) playExplosionSound(4, static_cast<int>(shot.x));
      shot.phase = 2.0f;
      shot.frame = 0;
      shot.damage = 150;
      shot.animTimer = 0;
      shot.animPeriod = 0.06f;
      shot.x -= 25;
      shot.y = 500;
      shot.width = 60;
      shot.height = 100;
    }
    return;
  }
  shot.animTimer += frameDelta;
  if (shot.animTimer >= shot.animPeriod) {
    // A long frame skips blast frames.
    shot.frame = static_cast<int16_t>(shot.animTimer / shot.animPeriod + shot.frame + 0.5);
    shot.animTimer = 0;
    if (shot.frame >= 12) releaseAlienShot(slot, row, column);
  }
}

Sprite* shotPicture(const AlienShot& shot) {
  const int frame = shot.frame;
  switch (shot.kind) {
    case ALIEN_BULLET:
      return frame >= 0 && frame < 2 ? alienBulletSprites[frame] : nullptr;
    case ALIEN_LIGHTNING:
      return frame >= 0 && frame < 4 ? lightningSprites[frame] : nullptr;
    case ALIEN_ACID:
      return frame >= 0 && frame < 13 ? acidSprites[frame] : nullptr;
    case ALIEN_MISSILE:
      return frame >= 0 && frame < 6 ? alienMissileSprites[frame] : nullptr;
    case ALIEN_BOMB:
      if (frame >= 0 && frame < 12) return nukeBlastSprites[frame];
      return frame >= 12 && frame < 14 ? nukeSprites[frame - 12] : nullptr;
    default:
      return nullptr;
  }
}

// Damage, sound and score of one shot that reached the living ship.
void hurtPlayer(const AlienShot& shot) {
  hitFlashTime = 0.1f;
  playerEnergy -= shot.damage;
  energyBarLength = playerEnergy / 4;
  if (playerEnergy <= 0) {
    startDeathSequence();
    return;
  }
  const int panX = static_cast<int>(shot.x);
  if (shot.kind == ALIEN_LIGHTNING) {
    if (soundOn) playInstance(pulseSounds, 5, panX);
  } else {
    if (soundOn) playInstance(&pulseSound, 1, panX);
    deductPoints(5);
  }
}

}  // namespace

void tickAlienFireClock() {
  if (bossNumber != 0 || levelPending != 0 || levelCountdown != 0 || bonusLevel != 0) return;
  alienFireTimer += frameDelta;
  if (!playerDying && alienFireTimer >= 0.1f) {
    alienFireTimer = 0;
    fireAliens();
  }
}

void fireAliens() {
  for (int row = 0; row < usedRows(); ++row) {
    for (int column = 0; column < usedColumns(); ++column) {
      for (int slot = 0; slot < kAlienShotSlots; ++slot) {
        // The decision is drawn for every try, also for dead aliens.
        if (shouldFire(column, row) == 0) continue;
        const AlienCell& cell = formation[row][column];
        if (!cell.alive) continue;
        if (row != lowestAliveRow[column] && bossNumber <= 0) continue;
        spawnAlienShot(cell.weapon, slot, row, column);
      }
    }
  }
}

int16_t shouldFire(int column, int row) {
  bool aimed = false;
  if (formation[row][column].weapon != ALIEN_LIGHTNING) {
    const int fireX = static_cast<int>(column * (cellWidth + 15) + formationX + 22);
    const int distance = std::abs(static_cast<int>(fireX - (playerWidth / 2 + playerX)));
    if (distance < cellWidth) aimed = aimedFireOdds > 0 && rand() % aimedFireOdds == 1;
  }
  const int r = rand();
  const bool random = randomFireOdds > 0 && r % randomFireOdds == 1;
  return random || aimed ? 1 : 0;
}

void spawnAlienShot(int kind, int /*slot*/, int row, int column) {
  if (kind < ALIEN_BULLET || kind > ALIEN_BOMB || !validCell(row, column)) return;
  const ShotKind& start = kShotKinds[kind];
  AlienCell& cell = formation[row][column];
  const bool unlimited = kind == ALIEN_ACID && bossNumber > 0;
  if (!unlimited && (cell.fireBudgetUsed + start.cost > cell.fireBudgetLimit ||
                     cell.shotsInFlight + 1 > kMaxShotsInFlight)) {
    return;
  }
  cell.shotsInFlight = static_cast<int16_t>(cell.shotsInFlight + 1);
  cell.fireBudgetUsed += start.cost;
  // Deliberately charged even when no slot turns out to be free.
  for (int slot = 0; slot < kAlienShotSlots; ++slot) {
    AlienShot& shot = alienShots[slot][row][column];
    if (shot.active) continue;
    const float x = cellX(column);
    const float y = cellY(row);
    if (kind == ALIEN_ACID) {
      shot.variant = static_cast<int16_t>(rand() % 3);
      shot.x = x + kAcidMouthX[shot.variant];
      shot.y = y + kAcidMouthY[shot.variant];
    } else {
      shot.variant = 0;
      shot.x = x + start.offsetX;
      shot.y = y + start.offsetY;
    }
    shot.kind = static_cast<int16_t>(kind);
    shot.phase = start.phase;
    shot.active = 1;
    shot.width = start.width;
    shot.height = start.height;
    shot.frame = start.firstFrame;
    shot.lastFrame = start.lastFrame;
    shot.animTimer = 0;
    shot.animPeriod = start.animPeriod;
    shot.budgetCost = start.cost;
    shot.damage = start.damage;
    shot.speed = start.speed;
    shot.accel = start.accel;
    return;
  }
}

void updateAlienShots() {
  for (int slot = 0; slot < kAlienShotSlots; ++slot) {
    for (int row = 0; row < usedRows(); ++row) {
      for (int column = 0; column < usedColumns(); ++column) {
        if (alienShots[slot][row][column].active) updateAlienShot(slot, row, column);
      }
    }
  }
}

void updateAlienShot(int slot, int row, int column) {
  if (slot < 0 || slot >= kAlienShotSlots || !validCell(row, column)) return;
  AlienShot& shot = alienShots[slot][row][column];
  if (!shot.active) return;
  switch (shot.kind) {
    case ALIEN_BULLET:
    case ALIEN_MISSILE:
      updateFallingShot(shot, slot, row, column);
      break;
    case ALIEN_LIGHTNING:
      updateLightning(shot, slot, row, column);
      break;
    case ALIEN_ACID:
      if (shot.variant < 0 || shot.variant > 2) shot.variant = 0;
      updateAcid(shot, slot, row, column);
      break;
    case ALIEN_BOMB:
      updateBomb(shot, slot, row, column);
      break;
    default:
      releaseAlienShot(slot, row, column);
      break;
  }
}

void releaseAlienShot(int slot, int row, int column) {
  if (slot < 0 || slot >= kAlienShotSlots || !validCell(row, column)) return;
  AlienShot& shot = alienShots[slot][row][column];
  AlienCell& cell = formation[row][column];
  shot.active = 0;
  cell.fireBudgetUsed -= shot.budgetCost;
  cell.shotsInFlight = static_cast<int16_t>(cell.shotsInFlight - 1);
}

void clearAlienShots() {
  for (int slot = 0; slot < kAlienShotSlots; ++slot) {
    for (int row = 0; row < kFormationRows; ++row) {
      for (int column = 0; column < kFormationColumns; ++column) {
        if (alienShots[slot][row][column].active) releaseAlienShot(slot, row, column);
      }
    }
  }
}

void hitPlayerWithAlienShots() {
  if (playerDying) return;
  for (int slot = 0; slot < kAlienShotSlots; ++slot) {
    for (int row = 0; row < usedRows(); ++row) {
      for (int column = 0; column < usedColumns(); ++column) {
        AlienShot& shot = alienShots[slot][row][column];
        if (!shot.active) continue;
        // A falling bomb never hurts; only its blast does.
        if (shot.kind == ALIEN_BOMB && shot.phase == 0) continue;
        if (!boxesOverlap(static_cast<int>(playerX), static_cast<int>(playerY), playerHeight,
                          playerWidth, static_cast<int>(shot.x), static_cast<int>(shot.y),
                          shot.height, shot.width)) {
          continue;
        }
        // Once a hit has started the death sequence, later hits of this
        // frame do no more damage.
        if (!playerDying) hurtPlayer(shot);
        // Beams and blasts stay and hit again in every frame of overlap.
        if (shot.kind == ALIEN_BULLET || shot.kind == ALIEN_ACID || shot.kind == ALIEN_MISSILE) {
          releaseAlienShot(slot, row, column);
        }
      }
    }
  }
}

void drawAlienShots(int firstKind, int lastKind) {
  Surface* target = displayDevice.backBuffer();
  if (target == nullptr) return;
  for (int slot = 0; slot < kAlienShotSlots; ++slot) {
    for (int row = 0; row < usedRows(); ++row) {
      for (int column = 0; column < usedColumns(); ++column) {
        const AlienShot& shot = alienShots[slot][row][column];
        if (!shot.active || shot.kind < firstKind || shot.kind > lastKind) continue;
        Sprite* picture = shotPicture(shot);
        if (picture == nullptr) continue;
        picture->setPosition(static_cast<int>(shot.x), static_cast<int>(shot.y));
        picture->drawClipped(target, kScreenRect);
      }
    }
  }
}

}  // namespace vx
