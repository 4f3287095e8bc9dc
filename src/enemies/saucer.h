// The saucer and the power-up pods it leaves hanging in the air.
#pragma once

#include <cstdint>

namespace vx {

// ---- Saucer --------------------------------------------------------------------------

struct Saucer {
  int16_t state;  // 0 idle, 1 flying, 2 exploding
  float x, y;
  float speed;  // pixels per second to the left
  int hitPoints;
  int16_t frame, lastFrame;
  float animTimer, animPeriod;
  float hitFlash;  // seconds of hit picture left
  float babyDropTimer, podDropTimer;
};

extern Saucer saucer;

// The saucer's size for collisions, and the frame size of its pictures. The
// level set-up sets them.
extern int saucerWidth;
extern int saucerHeight;

extern float saucerSpawnTimer;  // appearance clock
extern int saucerChanceOdds;    // per level
extern int saucerPodOdds;       // per level
extern int saucerHitPodOdds;

// ---- Power-up pods ---------------------------------------------------------------------

struct PowerUpPod {
  int16_t state;  // 0 free, 2 hanging, 1 falling
  float x, y;
  float fallSpeed;  // pixels per frame
  float gravity;    // added to fallSpeed per second
  float lifeLeft;   // seconds a hanging pod stays
  int kind;         // 0: weapon-1 ammunition, 1: weapon-2 ammunition
  int16_t frame, frameCount;
  float animTimer, animPeriod;
  int width, height;
};

constexpr int kPodCount = 20;
extern PowerUpPod pods[kPodCount];

// Height at which a pod of each kind hangs below the saucer; set at a new game.
extern int podDropHeight[2];

// ---- Frame steps -----------------------------------------------------------------------
// The saucer's and the pods' steps of the gameplay frame. They do nothing
// yet: the saucer arrives with its own work.

void saucerAppear();
void saucerAnimateAndMove();
void saucerDrops();
void updatePods();
void podHits();
void saucerHits();
void fadeSaucerFlash();
void drawPods();
void drawSaucer();

}  // namespace vx
