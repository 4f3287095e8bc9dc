#include "game/explosions.h"

#include "catalogue/picture_catalogue.h"
#include "enemies/formation.h"
#include "enemies/saucer.h"
#include "game/ship.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

Explosion explosions[kExplosionCount];

namespace {

constexpr float kExplosionPeriod = 0.05f;
constexpr int kExplosionFrames = 13;  // the 14th picture is loaded but never shown

// The lowest free slot, or null when the pool is full.
Explosion* freeExplosion() {
  for (Explosion& e : explosions) {
    if (e.state == 0) return &e;
  }
  return nullptr;
}

void startAnimation(Explosion& e) {
  e.animTimer = 0;
  e.animPeriod = kExplosionPeriod;
  e.frame = 0;
}

}  // namespace

void spawnExplosion(int a, int b, int16_t kind) {
  const int pitchX = cellWidth + 15;
  const int pitchY = cellHeight + 5;

  if (Explosion* e = freeExplosion()) {
    e->state = 1.0f;
    startAnimation(*e);
    switch (kind) {
      case EXPLODE_CELL:
        e->x = int(b * pitchX + formationX);
        e->y = int(a * pitchY + formationY);
        break;
      case EXPLODE_SAUCER:
        e->x = int(saucer.x);
        e->y = int(saucer.y);
        break;
      case EXPLODE_SHIP:
        e->x = int(playerX);
        e->y = int(playerY);
        break;
      default:
        e->x = a;
        e->y = b;
        break;
    }
  }

  int burst;
  if (kind == EXPLODE_SAUCER) {
    rand();  // drawn and thrown away: the saucer gets no burst
    burst = 0;
  } else {
    burst = rand() % 13 + 2;
  }

  for (int i = 0; i < burst; ++i) {
    Explosion* e = freeExplosion();
    if (!e) continue;  // a full pool drops the rest without drawing numbers for them
    // Waits of up to 0.49 s come out twice as often as the longer ones.
    e->state = float(rand() % 150) / 100;
    if (e->state < 1) e->state += 1;
    switch (kind) {
      case EXPLODE_CELL: {
        const int rx = rand() % 50;
        e->x = int(rx + b * pitchX + formationX - 25);
        const int ry = rand() % 50;
        e->y = int(ry + a * pitchY + formationY - 25);
        break;
      }
      case EXPLODE_SHIP: {
        const int rx = rand() % 65;
        e->x = int(rx + playerX - 25);
        const int ry = rand() % 65;
        e->y = int(ry + playerY - 25);
        break;
      }
      default: {
        // A point burst scatters over the same 50-pixel square as a cell's.
        const int rx = rand() % 50;
        e->x = rx + a - 25;
        const int ry = rand() % 50;
        e->y = ry + b - 25;
        break;
      }
    }
    startAnimation(*e);
  }
}

void updateExplosions() {
  for (Explosion& e : explosions) {
    if (e.state <= 0) continue;
    if (e.state > 1) e.state -= frameDelta;
    if (e.state < 1) e.state = 1.0f;  // a wait that runs out starts playing at once
    if (e.state != 1.0f) continue;
    e.animTimer += frameDelta;
    if (e.animTimer >= e.animPeriod) {
      // A long frame skips pictures rather than slowing the explosion down.
      const float next = e.animTimer / e.animPeriod + 0.5f + e.frame;
      e.frame = next >= kExplosionFrames ? int16_t(kExplosionFrames) : int16_t(next);
      e.animTimer = 0;
      if (e.frame >= kExplosionFrames) e.state = 0;
    }
  }
}

void drawExplosions() {
  Surface* target = displayDevice.backBuffer();
  if (!target) return;
  for (const Explosion& e : explosions) {
    if (e.state != 1.0f || e.frame < 0 || e.frame >= kExplosionFrames) continue;
    Sprite* picture = explosionSprites[e.frame];
    if (!picture) continue;
    picture->setPosition(e.x, e.y);
    picture->drawClipped(target, kScreenRect);
  }
}

void clearExplosions(int count) {
  if (count > kExplosionCount) count = kExplosionCount;
  for (int i = 0; i < count; ++i) explosions[i] = Explosion{};
}

}  // namespace vx
