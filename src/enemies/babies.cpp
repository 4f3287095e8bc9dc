#include "enemies/babies.h"

#include <initializer_list>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/collision.h"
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

BabyAlien babies[kBabyCount]{};
int babyDropOdds = 20;
float babySoundTimer = 0;

namespace {

// States of a baby.
constexpr int kFree = 0;
constexpr int kWalking = 1;
constexpr int kFallingHigh = 2;  // shot off its parachute: splats on landing
constexpr int kFallingLow = 3;   // shot near the ground: lands and walks on
constexpr int kParachuting = 4;
constexpr int kLanded = 5;
constexpr int kSplatStart = 21;
constexpr int kSplatting = 22;
constexpr int kAttacking = 25;

// Picture strips of babySprites.
constexpr int kStripFalling = 0;  // with the parachute at frame 3
constexpr int kStripSplat = 1;
constexpr int kStripWalk = 2;  // frames 0, 1 to the right, 2, 3 to the left
constexpr int kStripTumble = 3;
constexpr int kStripAttackLeft = 4;   // the baby is left of the ship
constexpr int kStripAttackRight = 5;  // the baby is right of the ship
constexpr int kParachuteFrame = 3;

constexpr float kDefaultPeriod = 0.07f;
constexpr int kHighShotLine = 475;  // shots above this tear off the parachute
constexpr int kGroundLine = 575;    // a baby lands once it is lower
constexpr int kAttackTopY = 560;    // the baby jumps onto the ship here
constexpr int kWalkStep = 2;        // pixels per frame
constexpr int kShotReach = 30;      // a walking baby is hit this far below a shot

void freeBaby(BabyAlien& baby) {
  baby.state = kFree;
  baby.animTimer = 0;
  baby.animPeriod = kDefaultPeriod;
}

void startAnimation(BabyAlien& baby, int state, float period) {
  baby.state = state;
  baby.animTimer = 0;
  baby.animPeriod = period;
}

// Advances the frame clock; true when it moved on to the next frame.
bool frameDue(BabyAlien& baby) {
  baby.animTimer += frameDelta;
  if (baby.animTimer < baby.animPeriod) return false;
  baby.animTimer = 0;
  baby.frame += 1;
  return true;
}

void animateWithWrap(BabyAlien& baby) {
  if (frameDue(baby) && baby.frame > baby.lastFrame) baby.frame = 0;
}

float playerCentre() {
  return playerX + playerWidth / 2;
}

// Which way a walking baby goes: towards the ship, or while the ship explodes
// towards the nearer screen edge.
bool walksLeft(const BabyAlien& baby) {
  if (playerDying) return baby.x < 400;
  return baby.x >= playerCentre();
}

void walk(BabyAlien& baby) {
  babyWalking = 1;
  animateWithWrap(baby);
  baby.x += walksLeft(baby) ? -kWalkStep : kWalkStep;
  if (playerDying && (baby.x > 800 || baby.x + baby.width < 0)) freeBaby(baby);
}

// One frame of an attacking baby touching the living ship: 1 energy, and 1
// point while the ship survives it.
void eatEnergy(const BabyAlien& baby) {
  if (!boxesOverlap(static_cast<int>(playerX), static_cast<int>(playerY), playerHeight, playerWidth,
                    baby.x, baby.y, baby.height, baby.width)) {
    return;
  }
  playerEnergy -= 1;
  energyBarLength = playerEnergy / 4;
  if (playerEnergy > 0)
    deductPoints(1);
  else
    startDeathSequence();
}

// A walking baby reaches the ship when it touches a 10-pixel strip in the
// ship's middle.
bool reachesShip(const BabyAlien& baby) {
  return boxesOverlap(static_cast<int>(playerX) + 20, static_cast<int>(playerY), playerHeight, 10,
                      baby.x, baby.y - 10, baby.height, baby.width);
}

void startAttack(BabyAlien& baby) {
  startAnimation(baby, kAttacking, 0.1f);
  baby.frame = 0;
  baby.lastFrame = 6;
  baby.strip = kStripAttackLeft;
}

// The attack runs its 7 frames; a long frame skips frames. From frame 6 on
// the baby sits on top of the ship and the animation speeds up.
void runAttack(BabyAlien& baby) {
  baby.animTimer += frameDelta;
  if (baby.animTimer < baby.animPeriod) return;
  baby.frame = static_cast<int>(baby.animTimer / baby.animPeriod + baby.frame);
  baby.animTimer = 0;
  if (baby.frame > 5 && baby.y != kAttackTopY) {
    baby.y = kAttackTopY;
    baby.animPeriod = kDefaultPeriod;
  }
  if (baby.frame > baby.lastFrame) freeBaby(baby);
}

void startWalking(BabyAlien& baby) {
  startAnimation(baby, kWalking, kDefaultPeriod);
  baby.strip = kStripWalk;
  baby.frame = 0;
  baby.lastFrame = 1;
}

void runSplat(BabyAlien& baby) {
  if (frameDue(baby) && baby.frame > baby.lastFrame) freeBaby(baby);
}

void startSplat(BabyAlien& baby) {
  if (soundOn) playInstance(sludgeSounds, 2, baby.x);
  baby.strip = kStripSplat;
  baby.frame = 0;
  baby.lastFrame = 18;
  startAnimation(baby, kSplatting, 0.01f);
}

void land(BabyAlien& baby) {
  if (baby.y <= kGroundLine) return;
  if (baby.state == kFallingHigh) {
    baby.y = kGroundLine;
    startAnimation(baby, kSplatStart, kDefaultPeriod);
  } else if (baby.state == kParachuting || baby.state == kFallingLow) {
    startAnimation(baby, kLanded, kDefaultPeriod);
  }
}

// Tests one shot against the babies until it kills a walking one.
void shootBabiesWith(PlayerShot& shot) {
  const int shotX = static_cast<int>(shot.x);
  const int shotY = static_cast<int>(shot.y);
  for (BabyAlien& baby : babies) {
    if (baby.state == kParachuting && boxesOverlap(shotX, shotY, shot.height, shot.width, baby.x,
                                                   baby.y, baby.height, baby.width)) {
      // The shot flies on: a parachuting baby does not stop it.
      baby.fallSpeed = 0.01f;
      startAnimation(baby, baby.y < kHighShotLine ? kFallingHigh : kFallingLow, kDefaultPeriod);
      if (baby.state == kFallingHigh) {
        if (soundOn) playSound(fallSound, 0);
        baby.frame = 0;
        baby.lastFrame = 3;
        baby.strip = kStripTumble;
      }
    } else if (baby.state == kWalking &&
               boxesOverlap(shotX, shotY, shot.height + kShotReach, shot.width, baby.x, baby.y,
                            baby.height, baby.width)) {
      if (soundOn) playInstance(sludgeSounds, 2, baby.x);
      freeBaby(baby);
      spendPlayerShot(shot);
      return;
    }
  }
}

Sprite* babyPicture(const BabyAlien& baby) {
  int strip = baby.strip;
  int frame = baby.frame;
  if (baby.state == kWalking) {
    strip = kStripWalk;
    if (walksLeft(baby)) frame += 2;
  } else if (baby.state == kAttacking) {
    strip = baby.x < playerCentre() ? kStripAttackLeft : kStripAttackRight;
  }
  if (strip < 0 || strip >= 6 || frame < 0 || frame >= 19) return nullptr;
  return babySprites[strip][frame];
}

void drawAt(Sprite* picture, int x, int y, Surface* target) {
  if (picture == nullptr) return;
  picture->setPosition(x, y);
  picture->drawClipped(target, kScreenRect);
}

}  // namespace

void dropBabyPair(int x, int y) {
  for (int left : {x, x + 30}) {
    for (BabyAlien& baby : babies) {
      if (baby.state != kFree) continue;
      baby.animTimer = 0;
      baby.animPeriod = kDefaultPeriod;
      baby.state = kParachuting;
      baby.x = left;
      baby.y = y;
      baby.fallSpeed = 1.0f;
      baby.fallAccel = 0.15f;
      baby.strip = kStripFalling;
      baby.frame = 0;
      baby.lastFrame = 2;
      baby.width = 25;
      baby.height = 25;
      break;
    }
  }
}

void babySounds() {
  if (!soundOn) return;
  bool anyAbout = false;
  for (const BabyAlien& baby : babies) anyAbout = anyAbout || baby.state != kFree;
  if (!anyAbout) return;
  babySoundTimer += frameDelta;
  if (babySoundTimer <= 4.0f) return;
  babySoundTimer = 0;
  const int r = rand() % 100;
  if (r < 30)
    playSound(babySound1, 0);
  else if (r < 60)
    playSound(babySound2, 0);
}

void shootBabies() {
  // Only parachuting and walking babies can be hit, and a hit never makes
  // another one so: with none, no shot can hit anything.
  bool anyTarget = false;
  for (const BabyAlien& baby : babies) {
    anyTarget = anyTarget || baby.state == kParachuting || baby.state == kWalking;
  }
  if (!anyTarget) return;
  for (PlayerShot& shot : playerShots) {
    if (shot.active) shootBabiesWith(shot);
  }
}

void updateBabies() {
  babyWalking = 0;
  for (BabyAlien& baby : babies) {
    if (baby.state <= kFree) continue;
    if (baby.state == kParachuting) {
      baby.y = static_cast<int>(baby.y + baby.fallSpeed);
      animateWithWrap(baby);
    }
    if (baby.state == kFallingHigh || baby.state == kFallingLow) {
      baby.y = static_cast<int>(baby.y + baby.fallSpeed);
      baby.fallSpeed += baby.fallAccel;
      animateWithWrap(baby);
    }
    if (baby.state == kWalking) walk(baby);
    if (!playerDying && baby.state == kAttacking) eatEnergy(baby);
    if (!playerDying && baby.state == kWalking && reachesShip(baby)) startAttack(baby);
    if (baby.state == kAttacking) runAttack(baby);
    if (baby.state == kLanded) startWalking(baby);
    if (baby.state == kSplatting) runSplat(baby);
    if (baby.state == kSplatStart) startSplat(baby);
    land(baby);
  }
}

void drawBabies() {
  Surface* target = displayDevice.backBuffer();
  if (target == nullptr) return;
  for (const BabyAlien& baby : babies) {
    if (baby.state <= kFree) continue;
    drawAt(babyPicture(baby), baby.x, baby.y, target);
    if (baby.state == kParachuting && baby.strip == kStripFalling)
      drawAt(babySprites[kStripFalling][kParachuteFrame], baby.x - 3, baby.y - 15, target);
  }
}

}  // namespace vx
