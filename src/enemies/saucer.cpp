#include "enemies/saucer.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/babies.h"
#include "enemies/collision.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "engine/sound_table.h"
#include "engine/sprite.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

// ---- Saucer --------------------------------------------------------------------------

Saucer saucer{};
int saucerWidth = 50;
int saucerHeight = 50;
float saucerSpawnTimer = 0;
int saucerChanceOdds = 15;
int saucerPodOdds = 10;
int saucerHitPodOdds = 5;

// ---- Power-up pods ---------------------------------------------------------------------

PowerUpPod pods[kPodCount]{};
int podDropHeight[2] = {30, 20};

namespace {

constexpr int kFlyingFrames = 10;  // pictures 0..9; frame 10 wraps to 0
constexpr int kHitPicture = 10;    // shown while the saucer flashes
constexpr int kFirstBlastFrame = 11;
constexpr int kLastBlastFrame = 19;
constexpr int kPodFrames = 7;  // the eighth picture of each kind is never shown

// rand() % odds == hit. Odds below 1 never come up and draw no number.
bool rolls(int odds, int hit) {
  return odds > 0 && rand() % odds == hit;
}

// Drops and pod releases happen only while the whole saucer is over x 100..700.
bool overDropWindow() {
  return saucer.x >= 100 && saucer.x + saucerWidth <= 700;
}

void startSaucer() {
  saucer.x = 800;
  saucer.y = 35;
  saucer.state = 1;
  saucer.speed = 100;
  saucer.hitPoints = 35;
  saucer.frame = 0;
  saucer.lastFrame = kFlyingFrames;
  saucer.animTimer = 0;
  saucer.animPeriod = 0.06f;
}

// One step of the saucer's animation clock: true when the frame advanced.
bool stepSaucerClock() {
  saucer.animTimer += frameDelta;
  if (saucer.animTimer < saucer.animPeriod) return false;
  saucer.animTimer = 0;
  saucer.frame = static_cast<int16_t>(saucer.frame + 1);
  return true;
}

void hangPod(PowerUpPod& pod, int kind, float y) {
  pod.state = 2;
  pod.x = saucer.x;
  pod.y = y;
  pod.fallSpeed = 0;
  pod.gravity = 8.33f;
  pod.lifeLeft = 9.0f;
  pod.kind = kind;
  pod.frame = 0;
  pod.frameCount = kPodFrames;
  pod.animTimer = 0;
  pod.animPeriod = 0.05f;
  pod.width = 30;
  pod.height = 20;
}

// Visits the free pod slots in order, rolling rand() % range for each: up to
// 75 hangs a kind-0 pod, 76..100 a kind-1 pod, and either ends the visit; a
// larger roll moves on to the next free slot. A pod of a kind hangs
// `dropHeight[kind]` above the saucer's lower edge.
void releasePod(int range, const int dropHeight[2]) {
  for (PowerUpPod& pod : pods) {
    if (pod.state != 0) continue;
    const int r = rand() % range;
    if (r > 100) continue;
    const int kind = r <= 75 ? 0 : 1;
    hangPod(pod, kind, saucer.y + static_cast<float>(saucerHeight - dropHeight[kind]));
    return;
  }
}

void advancePodFrame(PowerUpPod& pod) {
  pod.animTimer = 0;
  pod.frame = static_cast<int16_t>(pod.frame + 1);
  if (pod.frame >= pod.frameCount) pod.frame = 0;
}

bool shotHits(const PlayerShot& shot, float x, float y, int height, int width) {
  return boxesOverlap(static_cast<int>(shot.x), static_cast<int>(shot.y), shot.height, shot.width,
                      static_cast<int>(x), static_cast<int>(y), height, width) != 0;
}

void destroySaucer() {
  awardPoints(100);
  if (soundOn) playExplosionSound(0, 400);  // centred: pan 0
  saucer.state = 2;
  saucer.frame = kFirstBlastFrame;
  saucer.lastFrame = kLastBlastFrame;
  saucer.animTimer = 0;
  saucer.animPeriod = 0.06f;
  saucer.hitFlash = 0;
}

void drawClippedAt(Sprite* picture, float x, float y) {
  Surface* target = displayDevice.backBuffer();
  if (!picture || !target) return;
  picture->setPosition(static_cast<int>(x), static_cast<int>(y));
  picture->drawClipped(target, kScreenRect);
}

}  // namespace

// ---- Saucer steps ----------------------------------------------------------------------

void saucerAppear() {
  if (levelPending != 0 || levelCountdown != 0 || bossNumber != 0) return;
  saucerSpawnTimer += frameDelta;
  if (saucerSpawnTimer < 1.0f) return;
  // A bonus level keeps the clock full, so a new saucer follows the last one
  // in the very next frame.
  saucerSpawnTimer = bonusLevel ? 1.0f : 0.0f;
  if (saucer.state != 0) return;
  // Ordinary levels wait until the formation has stepped down once.
  if ((rolls(saucerChanceOdds, 2) && formationY > 50) || bonusLevel) startSaucer();
}

void saucerAnimateAndMove() {
  if (saucer.state == 1) {
    if (stepSaucerClock() && saucer.frame >= saucer.lastFrame) saucer.frame = 0;
  } else if (saucer.state == 2) {
    if (stepSaucerClock() && saucer.frame > saucer.lastFrame) saucer.state = 0;
  }
  // An exploding saucer keeps drifting left with the same speed.
  saucer.x -= saucer.speed * frameDelta;
  if (saucer.x + saucerWidth < 0) saucer.state = 0;
}

void saucerDrops() {
  if (saucer.state != 1) return;
  saucer.babyDropTimer += frameDelta;
  if (saucer.babyDropTimer >= 0.1f) {
    saucer.babyDropTimer = 0;
    // The number is drawn in bonus levels too; only the drop is left out.
    if (overDropWindow() && rolls(babyDropOdds, 1) && bonusLevel == 0)
      dropBabyPair(static_cast<int>(saucer.x), static_cast<int>(saucer.y + 40));
  }
  saucer.podDropTimer += frameDelta;
  if (saucer.podDropTimer >= 0.5f) {
    saucer.podDropTimer = 0;
    // Pods dropped on the saucer's round hang 20 below its top edge whatever
    // their kind; only pods knocked out by hits use the per-kind heights.
    static constexpr int kDropHeight[2] = {20, 20};
    if (overDropWindow() && rolls(saucerPodOdds, 1)) releasePod(350, kDropHeight);
  }
}

void saucerHits() {
  if (saucer.state != 1) return;
  for (PlayerShot& shot : playerShots) {
    if (saucer.state != 1) return;
    if (!shot.active) continue;
    if (!shotHits(shot, saucer.x, saucer.y, saucerHeight, saucerWidth)) continue;
    saucer.hitFlash = 0.12f;
    if (soundOn) playInstance(&pulseSound, 1, static_cast<int>(shot.x));
    saucer.hitPoints -= shot.damage;
    if (saucer.hitPoints > 0) {
      if (overDropWindow() && rolls(saucerHitPodOdds, 1)) releasePod(125, podDropHeight);
    } else {
      destroySaucer();
    }
    spendPlayerShot(shot);
  }
}

void fadeSaucerFlash() {
  if (saucer.hitFlash > 0) saucer.hitFlash -= frameDelta;
}

void drawSaucer() {
  if (saucer.state <= 0) return;
  const int picture = saucer.hitFlash > 0 ? kHitPicture : saucer.frame;
  if (picture < 0 || picture > kLastBlastFrame) return;
  drawClippedAt(ufoSprites[picture], saucer.x, saucer.y);
}

// ---- Pod steps -------------------------------------------------------------------------

void updatePods() {
  for (PowerUpPod& pod : pods) {
    if (pod.state == 2) {
      pod.lifeLeft -= frameDelta;
      if (pod.lifeLeft <= 0) {
        pod.state = 0;
        continue;
      }
      pod.animTimer += frameDelta;
      if (pod.animTimer >= pod.animPeriod) advancePodFrame(pod);
    } else if (pod.state == 1) {
      // A falling pod's clock deliberately counts frames, not seconds (it
      // carries over the seconds of its hanging time), and its fall speed is
      // in pixels per frame: both depend on the frame rate.
      pod.animTimer += 1;
      if (frameDelta > 0 && pod.animTimer >= pod.animPeriod / frameDelta) advancePodFrame(pod);
      pod.fallSpeed += pod.gravity * frameDelta;
      pod.y += pod.fallSpeed;
      if (pod.y > 600) pod.state = 0;
    }
  }
}

void podHits() {
  for (PowerUpPod& pod : pods) {
    if (pod.state == 2) {
      for (PlayerShot& shot : playerShots) {
        if (!shot.active || !shotHits(shot, pod.x, pod.y, pod.height, pod.width)) continue;
        pod.state = 1;
        spendPlayerShot(shot);
        awardPoints(1);
        break;
      }
    } else if (pod.state == 1 && !playerDying) {
      if (!boxesOverlap(static_cast<int>(playerX), static_cast<int>(playerY), playerHeight,
                        playerWidth, static_cast<int>(pod.x), static_cast<int>(pod.y), pod.height,
                        pod.width)) {
        continue;
      }
      if (soundOn) playSound(powerUpSound, 0);
      pod.state = 0;
      if (pod.kind == 0)
        ammo[1] += 5;
      else
        ammo[2] += 15;
    }
  }
}

void drawPods() {
  for (const PowerUpPod& pod : pods) {
    if (pod.state <= 0) continue;
    if (pod.kind < 0 || pod.kind > 1 || pod.frame < 0 || pod.frame >= 8) continue;
    drawClippedAt(podSprites[pod.kind][pod.frame], pod.x, pod.y);
  }
}

}  // namespace vx
