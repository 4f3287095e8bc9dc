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
  float hitFlash;       // seconds of hit picture left
  float babyDropTimer;  // 0.1 s clock of the baby-alien drops
  float podDropTimer;   // 0.5 s clock of the pod drops
};

extern Saucer saucer;

// The saucer's size for collisions, and the frame size of its pictures. The
// level set-up sets them.
extern int saucerWidth;
extern int saucerHeight;

extern float saucerSpawnTimer;  // appearance clock
extern int saucerChanceOdds;    // per level: 1 in n that a saucer comes
extern int saucerPodOdds;       // per level: 1 in n that a drop clock tick leaves a pod
extern int saucerHitPodOdds;    // 1 in n that a hit releases a pod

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
// The saucer's and the pods' steps of the gameplay frame, in the order the
// frame calls them, then the two drawing steps.

// Outside the level countdown and the boss level, advances the appearance
// clock; once a second (every frame in a bonus level) an idle saucer may
// start at the right edge.
void saucerAppear();

// Animates a flying or exploding saucer and moves it left; it goes idle
// after its explosion or once it has left the screen.
void saucerAnimateAndMove();

// A flying saucer over x 100..700 may drop a pair of baby aliens (not in a
// bonus level) every 0.1 s and leave a pod hanging every 0.5 s.
void saucerDrops();

// Ages and animates the hanging pods; the falling ones drop ever faster and
// vanish below the screen.
void updatePods();

// Player shots knock hanging pods loose (+1 point); a falling pod caught by
// the ship adds ammunition: kind 0 five for weapon 1, kind 1 fifteen for
// weapon 2.
void podHits();

// Player shots against the flying saucer: each hit flashes it and may release
// a pod; the hit that takes its last points blows it up for 100 points.
void saucerHits();

// Runs the saucer's hit flash out.
void fadeSaucerFlash();

// Every hanging or falling pod, clipped to the screen.
void drawPods();

// The saucer's current picture, or its hit picture while it flashes.
void drawSaucer();

}  // namespace vx
