// The final boss of level 36: a swaying body with two hooked arms and a neck
// that lash down at the ship, a head that opens and closes and spits acid,
// and its sinking in flames once it is beaten.
#pragma once

namespace vx {

class Sprite;

// ---- Final boss ----------------------------------------------------------------------------

struct ChainPoint {
  float x, y;
};

// Points 0-19 the left arm, 20-39 the right arm, 40-59 the neck (point 0 of
// each limb at the body), 60 the head (top-left of its picture).
constexpr int kBossChainPoints = 61;
extern ChainPoint bossChain[kBossChainPoints];

constexpr int kBossLeftArm = 0;
constexpr int kBossRightArm = 20;
constexpr int kBossNeck = 40;
constexpr int kBossHead = 60;
constexpr int kBossLimbPoints = 20;

extern int bossHitPoints;     // remaining strength, 500 at the start
extern int bossMaxHitPoints;  // 500: the phases and the strength bar
extern float bossX;           // sideways sway offset, -100..100
extern float bossBodyY;       // top of the body; grows while the boss sinks
extern int bossDirection;     // sway direction, -1 or +1
extern int bossSpeed;         // sway speed in px/s: 20, 30 or 50 by phase
extern int bossFury;          // 1, 2 or 3 by phase; scales the limbs' steps
extern int bossHeadOpen;      // the head is open and can be hurt

extern float bossHeadTimer;        // time since the head last opened or closed
extern float bossHeadFlash;        // seconds of hit picture left (0.1 after a hit)
extern float bossStepTimer;        // the limbs step every 0.015 s
extern float bossHookCooldown[2];  // left, right: 1.5 s after a hook hurt the ship
extern float bossVoiceTimer;       // 5 s clock of the monster voices
extern float bossSwayTimer;        // 0.05 s clock of the direction changes

// Left and right hook, top-left of their pictures.
extern ChainPoint bossHooks[2];

// The lash cycle of one limb.
struct BossLimb {
  int state;       // 0 resting, 1 lashing
  int counter;     // 190 at the start of a lash, down to 0
  int dx, dy;      // the step of this lash
  int depthLimit;  // how far down the hook (or head) may reach
};

constexpr int kBossLeftLimb = 0;
constexpr int kBossRightLimb = 1;
constexpr int kBossNeckLimb = 2;
extern BossLimb bossLimbs[3];

// Puts the first point of the left arm back where the arm hangs from the
// body (the ship's death does this).
void placeBossArmRoot();

// ---- Boss pictures -------------------------------------------------------------------------
// Created by the level-36 build, destroyed when the boss is done; null
// otherwise.

extern Sprite* bossBodySprite;      // 700 x 150
extern Sprite* bossSegmentSprite;   // 60 x 60, one per chain point
extern Sprite* bossHookSprites[2];  // left, right, 60 x 60

// Head pictures, 100 x 100.
enum BossHeadPicture {
  HEAD_FAR_LEFT,
  HEAD_LEFT,
  HEAD_AHEAD,
  HEAD_RIGHT,
  HEAD_FAR_RIGHT,
  HEAD_CLOSED,
  HEAD_HIT,
  HEAD_HIT_CLOSED,
  HEAD_PICTURE_COUNT
};
extern Sprite* bossHeadSprites[HEAD_PICTURE_COUNT];

// ---- Operations ----------------------------------------------------------------------------

// Builds level 36: the boss at full strength with its pictures, no babies,
// formation, saucer, shields or alien shots, explosion slots 0..399 free.
// Leaves aliensLeft, the player's shots and weapons as they were.
void setUpBossLevel();

// One frame of the boss, which both simulates and draws it: its end, the
// limbs, timers, acid, shots into the head, hooks against the ship, phases,
// sway or sinking, and drawing.
void updateBoss();

// The label "QUEEN" and the strength bar.
void drawBossStrength();

// The picture of the head for this frame: hit, closed, or open and looking
// towards the ship.
BossHeadPicture bossHeadPicture();

// Destroys the boss pictures (safe when there are none).
void destroyBossPictures();

}  // namespace vx
