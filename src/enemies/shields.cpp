/*
 * Wears the shield blocks away under fire from both sides and runs the debris this throws up. A
 * shot's box is matched to the blocks it meets, a block still standing there becomes -1 in
 * shieldGrids, and burstDebris claims particles at its centre. Hit tests and drawing take
 * positions from the same blockX and blockY, so the two agree. The shield hit and drawing steps do
 * nothing while shieldsActive is 0, but debris already in the air runs on, moved by a clock of its
 * own.
 */
#include "enemies/shields.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/alien_weapons.h"
#include "enemies/collision.h"
#include "enemies/formation.h"
#include "engine/sound_table.h"
#include "game/score.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

int16_t shieldsActive = 0;
ShieldGrid shieldGrids[kShieldCount];

DebrisParticle debris[kDebrisCount];
float debrisStepTimer = 0;

namespace {

// Ten full bursts fill the 500 particles; a burst that finds fewer free ones is simply smaller.
constexpr int kBurstSize = 50;
constexpr double kDebrisStep = 0.025;  // seconds per debris step
constexpr int kDebrisColours = 14;

int blockX(int shield, int column) {
  return kShieldLeft[shield] + column * kShieldBlockSize;
}

int blockY(int row) {
  return kShieldTop + row * kShieldBlockSize;
}

using BlockLines = GridLines<kShieldBlocks, kShieldBlocks>;

// The blocks of shield `s` that a shot's box meets; false when none.
bool findBlocks(BlockLines& lines, int s, int x, int y, int height, int width) {
  // Height goes in before width; both are ints, so swapping them would compile unnoticed.
  return lines.find(
      x, y, height, width, kShieldBlocks, kShieldBlocks, [s](int c) { return blockX(s, c); },
      blockY, kShieldBlockSize, kShieldBlockSize);
}

// The crumbling sound of a block; it plays centred.
void playParticleSound() {
  // A second block lost in the same frame restarts this sound instead of overlapping it.
  if (soundOn) playSound(particleSound, 0);
}

// One 0.025 s step of a particle: it keeps its sideways speed, falls faster,
// and now and then fades one shade.
void stepParticle(DebrisParticle& p) {
  p.vx = sinTable[p.angle] * p.speed;
  p.vy += 0.2;
  p.x = int(p.x + p.vx);
  // Positions are whole pixels, but vy keeps its fraction: a particle with speed 0 gains 0.2 a
  // step and first drops a pixel on the fifth.
  p.y = int(p.y + p.vy);
  if (rand() % 3 == 2) {
    // The number alone tells blue from green, so a blue particle let through to 7 would carry on
    // as green.
    p.colour += 1;
    if (p.colour == DEBRIS_GREEN) {
      p.colour = DEBRIS_GREEN - 1;  // blue ends at its last shade
    } else if (p.colour > DEBRIS_GREEN - 1) {
      // Green steps two shades at a time and starts over: 7, 9, 11, 7, ...
      p.colour += 1;
      if (p.colour >= kDebrisColours - 1) p.colour = DEBRIS_GREEN;
    }
  }
  p.life -= 1;
  if (p.life <= 0) p.active = 0;
}

}  // namespace

void resetShields() {
  for (ShieldGrid& grid : shieldGrids) {
    for (auto& row : grid) {
      for (int& block : row) block = 0;
    }
  }
}

void shootShields() {
  if (!shieldsActive) return;
  for (int s = 0; s < kShieldCount; ++s) {
    ShieldGrid& grid = shieldGrids[s];
    for (PlayerShot& shot : playerShots) {
      if (!shot.active) continue;
      BlockLines lines;
      // Only positions are compared here, so destroyed blocks can be met too; the -1 test below
      // lets shots pass through holes.
      if (!findBlocks(lines, s, int(shot.x), int(shot.y), shot.height, shot.width)) continue;
      for (int r = 0; r < kShieldBlocks; ++r) {
        for (int c = 0; c < kShieldBlocks; ++c) {
          if (!shot.active || grid[r][c] == -1 || !lines.meet(r, c)) continue;
          const int x = blockX(s, c);
          const int y = blockY(r);
          grid[r][c] = -1;
          score += 2;
          playParticleSound();
          burstDebris(x + 5, y + 5, DEBRIS_BLUE);
          spendPlayerShot(shot);  // inactive now: it tests no further block
        }
      }
    }
  }
}

void bombShields() {
  if (!shieldsActive) return;
  for (int s = 0; s < kShieldCount; ++s) {
    ShieldGrid& grid = shieldGrids[s];
    for (int row = 0; row < rowCount && row < kFormationRows; ++row) {
      for (int column = 0; column < columnCount && column < kFormationColumns; ++column) {
        const int weapon = formation[row][column].weapon;
        if (weapon == ALIEN_LIGHTNING) continue;  // the beam passes through shields
        for (int slot = 0; slot < kAlienShotSlots; ++slot) {
          AlienShot& shot = alienShots[slot][row][column];
          if (!shot.active) continue;
          BlockLines lines;
          if (!findBlocks(lines, s, int(shot.x), int(shot.y), shot.height, shot.width)) continue;
          for (int r = 0; r < kShieldBlocks; ++r) {
            for (int c = 0; c < kShieldBlocks; ++c) {
              if (!shot.active || grid[r][c] == -1 || !lines.meet(r, c)) continue;
              const int x = blockX(s, c);
              const int y = blockY(r);
              grid[r][c] = -1;
              // The shot must go inactive here, or the loops would let it destroy every further
              // block it meets.
              if (shot.kind != ALIEN_LIGHTNING) releaseAlienShot(slot, row, column);
              playParticleSound();
              burstDebris(x + 5, y + 5, DEBRIS_BLUE);
              // Acid adds a second burst to the blue one, so a single block can claim 100
              // particles.
              if (weapon == ALIEN_ACID) burstDebris(x + 5, y + 5, DEBRIS_GREEN);
            }
          }
        }
      }
    }
  }
}

void drawShields() {
  if (!shieldsActive) return;
  Surface* target = displayDevice.backBuffer();
  if (!target) return;
  for (int s = 0; s < kShieldCount; ++s) {
    for (int r = 0; r < kShieldBlocks; ++r) {
      for (int c = 0; c < kShieldBlocks; ++c) {
        if (shieldGrids[s][r][c] == -1) continue;
        // All three shields share one set of 36 pictures, stored row by row: row 2, column 3 is
        // picture 15.
        Sprite* picture = shieldSprites[r * kShieldBlocks + c];
        if (!picture) continue;
        picture->setPosition(blockX(s, c), blockY(r));
        picture->drawKeyed(target);
      }
    }
  }
}

void burstDebris(int x, int y, int colour) {
  int claimed = 0;
  for (DebrisParticle& p : debris) {
    if (claimed == kBurstSize) break;
    if (p.active) continue;
    p.active = 1;
    p.x = x;
    p.y = y;
    // A life of 0 is possible; such a particle is freed by its first step.
    p.life = rand() % 50;
    p.angle = rand() % 340 + 10;
    p.speed = rand() % 5;
    p.vx = sinTable[p.angle] * p.speed;
    p.vy = cosTable[p.angle] * p.speed;
    p.colour = colour;
    ++claimed;
  }
}

void updateDebris() {
  // After a long frame every particle catches up with the steps it missed;
  // a single missed step is deliberately not caught up.
  int extra = int(frameDelta / kDebrisStep);
  // At 0.08 s extra is 3 and the loop below runs four steps; at 0.03 s it is 1, set to 0, and one
  // step runs.
  if (extra <= 1) extra = 0;
  debrisStepTimer += frameDelta;
  if (debrisStepTimer < kDebrisStep) return;
  // Time beyond 0.025 s is dropped, not carried over: with frames of 0.016 s a step comes every
  // second frame.
  debrisStepTimer = 0;
  for (DebrisParticle& p : debris) {
    for (int step = 0; step <= extra && p.active; ++step) stepParticle(p);
  }
}

void drawDebris() {
  Surface* target = displayDevice.backBuffer();
  if (!target) return;
  for (const DebrisParticle& p : debris) {
    if (!p.active || p.colour < 0 || p.colour >= kDebrisColours) continue;
    Sprite* picture = debrisSprites[p.colour];
    if (!picture) continue;
    picture->setPosition(p.x, p.y);
    // Particles are freed by age alone, not on leaving the screen, so the drawing has to clip
    // them.
    picture->drawClipped(target, kScreenRect);
  }
}

void clearDebris() {
  for (DebrisParticle& p : debris) p = DebrisParticle{};
  debrisStepTimer = 0;
}

}  // namespace vx
