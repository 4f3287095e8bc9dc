// The aliens' weapons: when an alien fires, the five shot kinds (bullet,
// lightning beam, acid drop, missile, nuclear bomb) with their motion,
// animation and lifetime, their hits on the player, and their drawing. Hits
// on shield blocks are tested by the shields, which release the shot.
#pragma once

#include <cstdint>

#include "enemies/formation.h"

namespace vx {

// ---- Alien shots -----------------------------------------------------------------------

constexpr int16_t ALIEN_BULLET = 0;
constexpr int16_t ALIEN_LIGHTNING = 1;
constexpr int16_t ALIEN_ACID = 2;
constexpr int16_t ALIEN_MISSILE = 3;
constexpr int16_t ALIEN_BOMB = 4;

// One shot slot; a shot always lives in a slot of the cell that fired it.
struct AlienShot {
  int16_t kind;  // ALIEN_BULLET .. ALIEN_BOMB
  // Lightning: frames of life left. Acid: 0 growing, 1.0 falling, 2.0..3.0
  // splashing (seconds from 2). Bomb: 0 falling, 2.0 exploding.
  float phase;
  uint8_t active;     // slot in use
  float x, y;         // top-left corner on screen
  int width, height;  // collision size
  int16_t frame;      // current picture index
  int16_t lastFrame;  // highest frame of the current loop
  float animTimer, animPeriod;
  int16_t budgetCost;  // fire budget this shot takes from its alien
  int damage;          // energy taken from the player per hit
  float speed;         // pixels per second; acid: fall speed in pixels per frame
  float accel;         // acid: fall speed gained per second (12.75)
  int16_t variant;     // acid: mouth position 0..2
};

constexpr int kAlienShotSlots = 3;
// [slot][row][column]: three slots per formation cell.
extern AlienShot alienShots[kAlienShotSlots][kFormationRows][kFormationColumns];

// ---- Firing odds ---------------------------------------------------------------------

extern float alienFireTimer;  // seconds since the last firing pass
extern int randomFireOdds;    // per level: an alien fires at random with 1 in this
extern int aimedFireOdds;     // 20: 1 in this for an alien above the ship

// ---- Operations ----------------------------------------------------------------------

// The firing clock of the gameplay frame: outside the boss level, a pending
// level, a countdown and a bonus level, runs fireAliens every 0.1 s while
// the ship is not exploding.
void tickAlienFireClock();

// One firing pass: three tries per used cell; the lowest living alien of a
// column (any living alien in the boss level) that passes shouldFire fires
// its weapon.
void fireAliens();

// The per-try decision for the cell (row, column): nonzero to fire. Draws an
// aimed roll only for a non-lightning alien above the ship, then always the
// random roll.
int16_t shouldFire(int column, int row);

// Fires a shot of `kind` from cell (row, column) when its budget and count
// allow, into the cell's first free slot (`slot` is not used). Acid ignores
// the limits in the boss level.
void spawnAlienShot(int kind, int slot, int row, int column);

// Moves, animates and ends every active shot of the used cells, by kind.
void updateAlienShots();

// Updates one active shot by its kind (the boss drives its acid drops
// through this).
void updateAlienShot(int slot, int row, int column);

// Ends a shot: the slot is freed and its alien's budget and count given back.
void releaseAlienShot(int slot, int row, int column);

// Ends every shot of every cell, giving each alien back what its shots held
// (the ship's respawn clears the shots this way).
void clearAlienShots();

// Alien shots against the ship while it is not exploding: damage, hit flash,
// sound and score; a drained ship starts its death sequence.
void hitPlayerWithAlienShots();

// Draws every active shot whose kind lies in firstKind..lastKind, clipped to
// the screen: the frame draws kinds 0..3, and kind 4 later over the ship.
void drawAlienShots(int firstKind, int lastKind);

}  // namespace vx
