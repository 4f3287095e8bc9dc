// The player's weapons: the trigger, the weapon selection, ammunition and the
// load budget, the 100-slot shot table, the volleys, the shots' motion and
// their drawing. Targets test the shots themselves and spend a hitting shot
// with spendPlayerShot.
#pragma once

#include <cstdint>

namespace vx {

// ---- Player shots ------------------------------------------------------------------

constexpr int16_t SHOT_LASER = 0;    // weapon 0
constexpr int16_t SHOT_MISSILE = 1;  // weapon 1
constexpr int16_t SHOT_TRIPLE = 2;   // weapon 2
constexpr int16_t SHOT_SIDE = 99;    // the side guns

// One slot of the shot table; free while active is 0.
struct PlayerShot {
  int16_t type;       // SHOT_LASER, SHOT_MISSILE, SHOT_TRIPLE or SHOT_SIDE
  int direction;      // SHOT_SIDE: 1 flies left, 2 flies right; 0 for the others
  uint8_t active;     // 1 while the slot is in use
  float x, y;         // top-left corner on screen
  int width, height;  // the shot's box for hit tests
  int16_t frame;      // current animation frame
  int16_t lastFrame;  // highest frame number (1: two frames)
  float animTimer;    // seconds since the last frame change
  float animPeriod;   // seconds per frame
  int16_t loadCost;   // load given back when the shot ends
  int damage;         // hit points the shot takes from what it hits
  float speed;        // pixels per second; SHOT_MISSILE: pixels per frame
  float accel;        // SHOT_MISSILE only: speed gained per second
};

constexpr int kPlayerShotCount = 100;
extern PlayerShot playerShots[kPlayerShotCount];

// ---- Weapons -----------------------------------------------------------------------

extern int currentWeapon;        // selected weapon, 0..2
extern int ammo[10];             // ammunition per weapon; -1 = unlimited; entries 0..2 used
extern float fireTimer;          // fire-rate timer; 1.0 = ready
extern float weaponSwitchTimer;  // repeat timer of the cycling control; 1.0 = ready
extern int weaponLoad;           // load of the shots in flight
extern int weaponLoadLimit;      // largest allowed weaponLoad (100)
extern int playerShotCount;      // shots in flight
extern int babyWalking;          // set by the baby aliens' update while one walks on the ground
extern int playerFireLock;  // set by a formation landing, cleared by setUpLevel; blocks the trigger

// ---- Operations --------------------------------------------------------------------

// Advances the fire timer and, when a fire control is down, the timer is
// ready and neither levelPending nor playerFireLock is set, fires a volley.
void handleTrigger();

// Advances the switch timer and applies the cycling control and the number
// keys 1..3; does nothing more in a bonus level or during a level countdown.
void selectWeapon();

// The volley of one trigger pull: the selected weapon (spending ammunition
// even when the volley is refused), then the side guns while babyWalking.
void fireWeapon();

// The volleys: each checks its load and count limits and refuses silently,
// otherwise takes the lowest free slots and plays its sound.
void fireLaser();
void fireMissiles();
void fireTriple();
void fireSideGuns();

// Moves and animates every active shot and frees those that left the screen.
void updatePlayerShots();

// Draws every active shot, clipped to the screen, on the back buffer.
void drawPlayerShots();

// Spends a shot that hit something: active = 0, playerShotCount -= 1 and
// weaponLoad -= its loadCost (for every type, side-gun shots included).
void spendPlayerShot(PlayerShot& shot);

// Raises a negative weaponLoad to 0 (spent side-gun shots can drive it below).
void clampWeaponLoad();

// The per-level reset of the builds of levels 1 to 35: every slot free,
// weapon 0 selected, counters and load 0, limit 100, fire timer 19.0 (ready),
// switch timer 0. Ammunition is left alone.
void resetPlayerWeapons();

}  // namespace vx
