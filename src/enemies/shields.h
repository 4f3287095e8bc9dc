// The three shields of blocks between the ship and the formation, and the
// debris particles that shots knock out of them (the acid drops use the
// debris too).
#pragma once

#include <cstdint>

namespace vx {

// ---- Shields ---------------------------------------------------------------------

// One shield: blocks [row][column], of which rows 0..5 and columns 0..5 are
// used. -1 = destroyed; any other value (0 after a level build) = intact.
using ShieldGrid = int[10][10];

constexpr int kShieldCount = 3;
constexpr int kShieldBlocks = 6;      // rows and columns of blocks used
constexpr int kShieldBlockSize = 10;  // pixels
constexpr int kShieldTop = 450;       // y of every shield's top row
// x of each shield's left column.
inline constexpr int kShieldLeft[kShieldCount] = {175, 375, 575};

extern int16_t shieldsActive;  // the shields stand; cleared when the formation reaches them
extern ShieldGrid shieldGrids[kShieldCount];

// Makes every block of the three shields intact (0).
void resetShields();

// Player shots against the blocks, shields 1, 2, 3 in turn: a hit destroys
// the block, scores 2, plays the particle sound, throws up blue debris and
// spends the shot. Only while shieldsActive.
void shootShields();

// Alien shots against the blocks: a hit destroys the block, releases the shot
// (a beam is never tested; other shots are released), plays the particle
// sound and throws up debris (blue, plus green for acid). Only while
// shieldsActive.
void bombShields();

// Draws every intact block keyed on the back buffer. Only while shieldsActive.
void drawShields();

// ---- Debris ----------------------------------------------------------------------

struct DebrisParticle {
  int16_t active;
  int x, y;
  int life;       // steps left
  int angle;      // degrees
  int speed;      // pixels per step
  double vx, vy;  // pixels per step
  int colour;     // 0..6 blue, 7..13 green
};

constexpr int kDebrisCount = 500;
constexpr int DEBRIS_BLUE = 0;   // colour of shield debris
constexpr int DEBRIS_GREEN = 7;  // colour of acid debris

extern DebrisParticle debris[kDebrisCount];
extern float debrisStepTimer;  // clock of the 0.025 s debris steps

// Claims up to 50 free particles for a burst at (x, y) of the given colour.
void burstDebris(int x, int y, int colour);

// Moves, fades and ages the particles in steps of 0.025 s. Every play frame.
void updateDebris();

// Draws every active particle clipped to the screen on the back buffer. Only
// while particlesOn.
void drawDebris();

// Frees every particle.
void clearDebris();

}  // namespace vx
