#include "enemies/boss.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/collision.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "enemies/saucer.h"
#include "enemies/shields.h"
#include "engine/sound_table.h"
#include "engine/sprite.h"
#include "game/explosions.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "persist/settings.h"
#include "screens/bitmap_font.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {

// ---- Final boss ----------------------------------------------------------------------------

ChainPoint bossChain[kBossChainPoints]{};
int bossHitPoints = 0;
int bossMaxHitPoints = 500;
float bossX = 0;
float bossBodyY = 50;
int bossDirection = -1;
int bossSpeed = 20;
int bossFury = 1;
int bossHeadOpen = 1;

float bossHeadTimer = 0;
float bossHeadFlash = 0;
float bossStepTimer = 0;
float bossHookCooldown[2] = {};
float bossVoiceTimer = 0;
float bossSwayTimer = 0;

ChainPoint bossHooks[2]{};
BossLimb bossLimbs[3]{};

// ---- Boss pictures -------------------------------------------------------------------------

Sprite* bossBodySprite = nullptr;
Sprite* bossSegmentSprite = nullptr;
Sprite* bossHookSprites[2] = {};
Sprite* bossHeadSprites[HEAD_PICTURE_COUNT] = {};

namespace {

constexpr int kStartHitPoints = 500;
constexpr float kStepPeriod = 0.015f;
constexpr float kHeadOpenTime = 10.0f;
constexpr float kHeadClosedTime = 4.0f;
constexpr float kHeadFlashTime = 0.1f;
constexpr float kHookCooldown = 1.5f;
constexpr float kVoicePeriod = 5.0f;
constexpr float kSwayPeriod = 0.05f;
constexpr float kSwayLimit = 100.0f;
constexpr float kSinkSpeed = 10.0f;
constexpr float kSinkTime = 40.0f;
constexpr int kKillPoints = 5000;
constexpr int kHookDamage = 100;
// Explosion slots the sinking boss fills; the top 100 stay for the ship.
constexpr int kSinkingExplosionSlots = 400;

// The lash counter: 190 starts a lash, 189..96 reach out, 95 pauses, 94..1
// pull back.
constexpr int kLashStart = 190;
constexpr int kPause = 95;
// Deepest any hook or the head may reach.
constexpr float kFloor = 520;

// Where a resting limb's points stand, and where its end piece (hook or head)
// sits.
struct LimbStart {
  float x, y;
  ChainPoint end;
};
constexpr LimbStart kLimbStarts[3] = {
    {100, 100, {100, 100}},
    {640, 100, {640, 100}},
    {370, 100, {350, 75}},
};

// Head pictures by file, in BossHeadPicture order.
constexpr const char* kHeadFiles[HEAD_PICTURE_COUNT] = {
    "pics/bosses/boss3/headfl.bmp",  "pics/bosses/boss3/headml.bmp",
    "pics/bosses/boss3/head1.bmp",   "pics/bosses/boss3/headmr.bmp",
    "pics/bosses/boss3/headfr.bmp",  "pics/bosses/boss3/headcl.bmp",
    "pics/bosses/boss3/headhit.bmp", "pics/bosses/boss3/headhitcl.bmp",
};

bool sinking() {
  return killTimer > 0;
}

ChainPoint& head() {
  return bossChain[kBossHead];
}

Sprite* loadPicture(const char* path, int width, int height) {
  Sprite* sprite = new Sprite(&displayDevice, path, width, height, 1);
  sprite->setColorKey(0);
  sprite->setFrame(0);
  return sprite;
}

void loadBossPictures() {
  destroyBossPictures();
  bossBodySprite = loadPicture("pics/bosses/boss3/body.bmp", 700, 150);
  bossSegmentSprite = loadPicture("pics/bosses/boss3/leg.bmp", 60, 60);
  bossHookSprites[0] = loadPicture("pics/bosses/boss3/hookl.bmp", 60, 60);
  bossHookSprites[1] = loadPicture("pics/bosses/boss3/hookr.bmp", 60, 60);
  for (int i = 0; i < HEAD_PICTURE_COUNT; ++i)
    bossHeadSprites[i] = loadPicture(kHeadFiles[i], 100, 100);
}

// Pans a sound for a thing at screen x and plays it from its start.
void playPanned(int sound, int x) {
  setSoundPan(sound, x * 25 - 10000);
  playSound(sound, 0);
}

// Plays a sound panned for x only when it is not already playing.
void playIfFree(int sound, int x) {
  playInstance(&sound, 1, x);
}

// The middle of the body, where the boss's own sounds come from.
int bodyCentre() {
  return static_cast<int>(bossX) + 400;
}

// ---- The limbs' lash cycle -------------------------------------------------------------

// Picks the step and depth of a new lash. The choice is deliberately drawn 20
// times in a row; only the last draw counts.
void chooseLash(int limbIndex, BossLimb& limb) {
  for (int draw = 0; draw < 20; ++draw) {
    if (limbIndex == kBossNeckLimb) {
      // -5..4 times the fury: the fiercer the boss, the further either way.
      limb.dx = (rand() % 10 - 5) * bossFury;
      limb.dy = rand() % 2 == 0 ? 2 * bossFury : -2 * bossFury;
      constexpr int kNeckDepths[5] = {150, 175, 200, 250, 275};
      limb.depthLimit = kNeckDepths[rand() % 5];
    } else {
      const int reach = (rand() % 5) * bossFury;
      limb.dx = limbIndex == kBossLeftLimb ? reach : -reach;
      limb.dy = 5 * bossFury;
      switch (rand() % 5) {
        case 2:
          limb.depthLimit = 450;
          break;
        case 3:
          limb.depthLimit = 300;
          break;
        case 4:
          limb.depthLimit = 375;
          break;
        default:
          limb.depthLimit = 600;
          break;
      }
    }
  }
}

// Moves point k of the limb by (dx * k / 20, dy * k / 20), in whole pixels,
// times `sign`, and hangs the hook (or the head) on the tip.
void moveLimb(int limbIndex, const BossLimb& limb, int sign) {
  const int first = limbIndex * kBossLimbPoints;
  for (int k = 0; k < kBossLimbPoints; ++k) {
    bossChain[first + k].x += static_cast<float>(sign * (limb.dx * k / 20));
    bossChain[first + k].y += static_cast<float>(sign * (limb.dy * k / 20));
  }
  const ChainPoint& tip = bossChain[first + kBossLimbPoints - 1];
  if (limbIndex == kBossNeckLimb)
    head() = {tip.x - 20, tip.y - 25};
  else
    bossHooks[limbIndex] = {tip.x, tip.y + 30};
}

// Whether the lash has gone as far as it may.
bool reachedDepth(int limbIndex, const BossLimb& limb) {
  if (limbIndex == kBossNeckLimb) {
    const float y = head().y;
    return y > static_cast<float>(limb.depthLimit) || y > kFloor || y <= 0;
  }
  const float y = bossHooks[limbIndex].y;
  return y > static_cast<float>(limb.depthLimit) || y > kFloor;
}

// Puts every point of a limb back on its start point, and its end piece too.
void placeOnStart(int limbIndex) {
  const LimbStart& start = kLimbStarts[limbIndex];
  const int first = limbIndex * kBossLimbPoints;
  for (int k = 0; k < kBossLimbPoints; ++k) bossChain[first + k] = {start.x, start.y};
  if (limbIndex == kBossNeckLimb)
    head() = start.end;
  else
    bossHooks[limbIndex] = start.end;
}

// One step of one limb. The tests follow one another within the step, so a
// lash starts in the step that finds the counter at 0, and a limb that turns
// back pulls back in the same step.
void stepLimb(int limbIndex) {
  BossLimb& limb = bossLimbs[limbIndex];
  if (limb.state == 0) {
    // Resting: the first step clears the counter, the next puts the limb back
    // on its start point. The start ignores the sway: deliberate.
    if (limb.counter != 0) {
      limb.counter = 0;
      return;
    }
    placeOnStart(limbIndex);
  }
  if (limb.counter == 0) {
    limb.state = 1;
    limb.counter = kLashStart;
  }
  if (limb.counter == kLashStart) chooseLash(limbIndex, limb);
  if (limb.counter > kPause && limb.counter < kLashStart) {
    moveLimb(limbIndex, limb, 1);
    if (reachedDepth(limbIndex, limb)) limb.counter = kLashStart - limb.counter;
  }
  if (limb.counter > 0 && limb.counter < kPause) moveLimb(limbIndex, limb, -1);
  if (limb.counter < 0) limb.counter = 0;
  if (limbIndex == kBossLeftLimb && bossChain[kBossLeftArm + kBossLimbPoints - 1].y < 100) {
    // The left arm alone falls back to rest when its tip rises above the body.
    limb.state = 0;
    limb.counter = 0;
    for (int k = 0; k < kBossLimbPoints; ++k) bossChain[kBossLeftArm + k] = {bossX + 100, 100};
  }
  if (limb.counter != 0) limb.counter -= 1;
}

void stepLimbs() {
  bossStepTimer -= frameDelta;
  if (bossStepTimer >= 0) return;
  bossStepTimer = 0;
  if (!sinking()) {
    for (int limb = 0; limb < 3; ++limb) stepLimb(limb);
  }
  bossStepTimer = kStepPeriod;
}

// ---- Timers, acid and hits ------------------------------------------------------------

void countDown(float& timer) {
  timer -= frameDelta;
  if (timer < 0) timer = 0;
}

void runTimers() {
  countDown(bossHookCooldown[0]);
  countDown(bossHookCooldown[1]);
  countDown(bossHeadFlash);
  bossHeadTimer += frameDelta;
  if (bossHeadTimer >= (bossHeadOpen ? kHeadOpenTime : kHeadClosedTime)) {
    bossHeadTimer = 0;
    bossHeadOpen = bossHeadOpen ? 0 : 1;
  }
}

// The acid drops are shots of formation cell (0, 0); the boss moves the
// formation origin to where the next drop appears.
void runAcid() {
  if (sinking()) return;
  if (bossHitPoints > 0) {
    for (int slot = 0; slot < kAlienShotSlots; ++slot) {
      AlienShot& shot = alienShots[slot][0][0];
      if (!shot.active) continue;
      // A drop still growing in the mouth sways with the boss.
      if (shot.kind == ALIEN_ACID && shot.phase < 1.0f)
        shot.x += static_cast<float>(bossDirection * bossSpeed) * frameDelta;
      updateAlienShot(slot, 0, 0);
    }
  }
  if (bossHitPoints > bossMaxHitPoints / 2) return;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (rand() % 100 != 2) continue;
    formationX = static_cast<float>(rand() % 300 + 250) + bossX;
    formationY = static_cast<float>(rand() % 15 + 125);
    spawnAlienShot(ALIEN_ACID, 0, 0, 0);
  }
}

void killBoss() {
  killTimer = kSinkTime;
  bossHeadOpen = 1;
  bossHeadFlash = 0;
  for (int slot = 0; slot < kAlienShotSlots; ++slot) alienShots[slot][0][0].active = 0;
  awardPoints(kKillPoints);
}

void shootHead() {
  for (PlayerShot& shot : playerShots) {
    if (bossHitPoints <= 0) break;
    if (!shot.active) continue;
    const ChainPoint& h = head();
    if (!boxesOverlap(static_cast<int>(shot.x), static_cast<int>(shot.y), shot.height, shot.width,
                      static_cast<int>(h.x) + 10, static_cast<int>(h.y) + 10, 80, 80)) {
      continue;
    }
    spendPlayerShot(shot);
    if (!bossHeadOpen) {
      // The closed head swallows the shot without harm.
      if (soundOn) playSound(deflectSound, 0);  // centred
      continue;
    }
    bossHeadFlash = kHeadFlashTime;
    bossHitPoints -= shot.damage;
    if (bossHitPoints < 1)
      killBoss();
    else if (soundOn)
      playIfFree(pulseSound, static_cast<int>(shot.x));
  }
}

void rollVoice() {
  bossVoiceTimer += frameDelta;
  if (bossVoiceTimer < kVoicePeriod) return;
  bossVoiceTimer = 0;
  if (!soundOn) return;
  const int r = rand() % 100;
  if (r < 30)
    playPanned(monster1Sound, bodyCentre());
  else if (r < 60)
    playPanned(monster2Sound, bodyCentre());
}

void hookPlayer() {
  if (bossHitPoints <= 0) return;
  for (int side = 0; side < 2; ++side) {
    if (bossHookCooldown[side] > 0) continue;
    const ChainPoint& hook = bossHooks[side];
    if (!boxesOverlap(static_cast<int>(playerX), static_cast<int>(playerY), playerHeight,
                      playerWidth, static_cast<int>(hook.x) + 5, static_cast<int>(hook.y) + 5, 55,
                      55)) {
      continue;
    }
    bossHookCooldown[side] = kHookCooldown;
    if (playerDying) continue;
    if (soundOn) playIfFree(pulseSound, static_cast<int>(playerX));
    hitFlashTime = 0.1f;
    playerEnergy -= kHookDamage;
    energyBarLength = playerEnergy / 4;
    if (playerEnergy < 1)
      startDeathSequence();
    else
      deductPoints(1);
  }
}

void changePhase() {
  if (bossHitPoints <= bossMaxHitPoints / 1.5 && bossSpeed == 20) {
    bossSpeed = 30;
    bossFury = 2;
  }
  if (bossHitPoints <= bossMaxHitPoints / 4 && bossSpeed == 30) {
    bossSpeed = 50;
    bossFury = 3;
  }
}

// ---- Sway and sinking ------------------------------------------------------------------

void sway() {
  bossSwayTimer += frameDelta;
  if (bossSwayTimer > kSwayPeriod) {
    bossSwayTimer = 0;
    if (rand() % 100 == 2) bossDirection = -bossDirection;
  }
  const float before = bossX;
  bossX += static_cast<float>(bossDirection * bossSpeed) * frameDelta;
  if (bossX > kSwayLimit) {
    bossX = kSwayLimit;
    bossDirection = -1;
  } else if (bossX < -kSwayLimit) {
    bossX = -kSwayLimit;
    bossDirection = 1;
  }
  // The limbs hang from the body: they move by exactly what the body moved.
  const float moved = bossX - before;
  for (ChainPoint& point : bossChain) point.x += moved;
}

void sink() {
  const float drop = kSinkSpeed * frameDelta;
  for (ChainPoint& point : bossChain) point.y += drop;
  bossBodyY += drop;
  bossHooks[0].y += drop;
  bossHooks[1].y += drop;
  for (int i = 0; i < kSinkingExplosionSlots; ++i) {
    if (explosions[i].state != 0) continue;
    const float x = static_cast<float>(rand() % 700) + bossX;
    const float y = static_cast<float>(rand() % 100) + bossBodyY;
    spawnExplosion(static_cast<int>(x), static_cast<int>(y), EXPLODE_POINT);
  }
  if (!soundOn) return;
  const int kind = rand() % 200 / 50;  // EXP, EXP2, EXP3 or EXP4
  playIfFree(explosionSounds[0][kind], bodyCentre());
  playIfFree(monster1Sound, bodyCentre());
}

// ---- Drawing ---------------------------------------------------------------------------

void drawAt(Sprite* sprite, Surface* target, float x, float y) {
  if (sprite == nullptr) return;
  sprite->setPosition(static_cast<int>(x), static_cast<int>(y));
  sprite->drawClipped(target, kScreenRect);
}

void drawArm(Surface* target, int first, const ChainPoint& hook, Sprite* hookSprite) {
  for (int k = 0; k < kBossLimbPoints - 1; ++k)
    drawAt(bossSegmentSprite, target, bossChain[first + k].x, bossChain[first + k].y);
  drawAt(hookSprite, target, hook.x, hook.y);
  const ChainPoint& tip = bossChain[first + kBossLimbPoints - 1];
  drawAt(bossSegmentSprite, target, tip.x, tip.y);
}

void drawBoss() {
  Surface* target = displayDevice.backBuffer();
  if (target == nullptr) return;
  drawAt(bossBodySprite, target, bossX + 50, bossBodyY);
  for (int slot = 0; slot < kAlienShotSlots; ++slot) {
    const AlienShot& shot = alienShots[slot][0][0];
    if (!shot.active || shot.kind != ALIEN_ACID || shot.frame < 0 || shot.frame > 12) continue;
    drawAt(acidSprites[shot.frame], target, shot.x, shot.y);
  }
  drawArm(target, kBossLeftArm, bossHooks[0], bossHookSprites[0]);
  drawArm(target, kBossRightArm, bossHooks[1], bossHookSprites[1]);
  for (int k = 0; k < kBossLimbPoints; ++k)
    drawAt(bossSegmentSprite, target, bossChain[kBossNeck + k].x, bossChain[kBossNeck + k].y);
  drawAt(bossHeadSprites[bossHeadPicture()], target, head().x, head().y);
}

}  // namespace

void placeBossArmRoot() {
  bossChain[kBossLeftArm].x = kLimbStarts[kBossLeftLimb].x + bossX;
}

void setUpBossLevel() {
  bossNumber = 3;
  bossHitPoints = kStartHitPoints;
  bossMaxHitPoints = kStartHitPoints;
  bossX = 0;
  bossBodyY = 50;
  bossDirection = -1;
  bossSpeed = 20;
  bossFury = 1;
  bossHeadOpen = 1;
  bossHeadTimer = 0;
  bossHeadFlash = 0;
  bossStepTimer = 0;
  bossHookCooldown[0] = bossHookCooldown[1] = 0;
  bossVoiceTimer = 0;
  bossSwayTimer = 0;
  // Every limb rests on its start point. The lash counters keep their old
  // values on purpose: a resting limb's first step clears them.
  for (int limb = 0; limb < 3; ++limb) {
    placeOnStart(limb);
    bossLimbs[limb].state = 0;
  }

  for (BabyAlien& baby : babies) baby.state = 0;
  for (auto& row : formation) {
    for (AlienCell& cell : row) cell.alive = 0;
  }
  saucer.state = 0;
  shieldsActive = 0;
  clearExplosions(kSinkingExplosionSlots);
  clearAlienShots();
  formation[0][0].fireBudgetUsed = 0;
  formation[0][0].shotsInFlight = 0;
  loadBossPictures();
}

void updateBoss() {
  // The end: 40 s after the kill the level is over and the ending follows.
  if (bossHitPoints <= 0 && killTimer <= 0) {
    bossNumber = 0;
    currentLevel += 1;
    levelCountdown = 3.0f;
    destroyBossPictures();
    return;
  }
  stepLimbs();
  runTimers();
  runAcid();
  shootHead();
  rollVoice();
  hookPlayer();
  changePhase();
  if (sinking())
    sink();
  else
    sway();
  drawBoss();
}

void drawBossStrength() {
  drawBitmapText(18, 50, "QUEEN", 1);
  Surface* target = displayDevice.backBuffer();
  if (target == nullptr) return;
  Sprite* column = bossHitPoints > bossMaxHitPoints / 2   ? energyGreen
                   : bossHitPoints > bossMaxHitPoints / 4 ? energyYellow
                                                          : energyRed;
  if (column == nullptr) return;
  const int last = bossHitPoints / 10;
  for (int i = 0; i <= last && last > 0; ++i) {
    column->setPosition(18 + i, 83);
    column->drawKeyed(target);
  }
}

BossHeadPicture bossHeadPicture() {
  if (bossHeadFlash > 0) return bossHeadOpen ? HEAD_HIT : HEAD_HIT_CLOSED;
  if (!bossHeadOpen) return HEAD_CLOSED;
  // The head looks towards the ship's centre.
  const float p = playerX + 25;
  const float h = head().x + 50;
  if (p >= h + 280) return HEAD_FAR_RIGHT;
  if (p >= h + 140) return HEAD_RIGHT;
  if (p <= h - 280) return HEAD_FAR_LEFT;
  if (p <= h - 140) return HEAD_LEFT;
  return HEAD_AHEAD;
}

void destroyBossPictures() {
  delete bossBodySprite;
  bossBodySprite = nullptr;
  delete bossSegmentSprite;
  bossSegmentSprite = nullptr;
  for (Sprite*& sprite : bossHookSprites) {
    delete sprite;
    sprite = nullptr;
  }
  for (Sprite*& sprite : bossHeadSprites) {
    delete sprite;
    sprite = nullptr;
  }
}

}  // namespace vx
