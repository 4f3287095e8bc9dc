// The explosion pool: bursts of purely visual explosions when an alien, the
// saucer, the ship or the boss is destroyed. Nothing collides with them.
#pragma once

#include <cstdint>

namespace vx {

// ---- Explosion pool ------------------------------------------------------------

struct Explosion {
  // 0 = free; exactly 1.0 = playing; above 1.0 = waiting, the part above 1.0
  // being the seconds left before it starts.
  float state;
  int x, y;          // top-left corner on screen
  float animTimer;   // seconds since the last frame step
  float animPeriod;  // seconds per frame, 0.05
  int16_t frame;     // 0..12 while playing
};

constexpr int kExplosionCount = 500;
extern Explosion explosions[kExplosionCount];

// What spawnExplosion's two numbers mean.
constexpr int16_t EXPLODE_CELL = 0;    // a = row, b = column of the formation
constexpr int16_t EXPLODE_SAUCER = 1;  // the saucer's position; a and b unused
constexpr int16_t EXPLODE_SHIP = 2;    // the ship's position; a and b unused
constexpr int16_t EXPLODE_POINT = 3;   // a = x, b = y on screen

// One explosion at once on the thing and, except for the saucer, a burst of
// 2..14 more that start within the next second around it. Each takes the
// lowest free slot; a full pool drops them silently.
void spawnExplosion(int a, int b, int16_t kind);

// Counts down the waiting explosions and animates the playing ones; a slot is
// freed after its last frame. Once per play frame.
void updateExplosions();

// Draws every playing explosion, keyed and clipped to the screen, on the back
// buffer. Waiting explosions are invisible.
void drawExplosions();

// Frees slots 0 .. count-1 of the pool (all of them by default; the boss level
// keeps the top 100).
void clearExplosions(int count = kExplosionCount);

}  // namespace vx
