// The player's ship: position, steering, energy, the hit flash, the death
// sequence with its explosion and respawn, and the drawing of the ship.
#pragma once

#include <cstdint>

namespace vx {

// ---- Player ship -------------------------------------------------------------------

extern float playerX;    // top-left corner of the ship
extern float playerY;    // stays 540 for the whole game
extern int playerWidth;  // the ship's box for collisions, 50 x 50
extern int playerHeight;
extern int playerMargin;          // distance the ship keeps from both screen edges (100)
extern int16_t playerSpeed;       // steering speed in pixels per second (425)
extern int playerEnergy;          // the ship dies when it reaches 0 or less
extern int playerEnergyMax;       // energy at every (re)start (200)
extern int energyBarLength;       // playerEnergy / 4; recompute whenever the energy changes
extern int playerDying;           // set while the ship explodes; a dying ship takes no damage
extern int16_t explosionFrame;    // 0..8 while the ship blows up; 9 when it does not
extern float explosionTimer;      // seconds since the last explosion frame change
extern float explosionFrameTime;  // seconds per explosion frame (0.07)
extern float hitFlashTime;        // seconds of hit flash left; 0 = no flash

// The joystick's x reading at rest, set by the calibration panel of the
// options screen. 0 until calibrated; never saved.
extern int32_t joystickCentre;

// ---- Operations --------------------------------------------------------------------

// Moves the ship left and/or right by one step of playerSpeed x frameDelta
// from the keys, the mouse and (when joystickOn) the joystick of this frame's
// input. A step that would cross the margin is not taken at all.
void steerShip();

// Puts the ship's sprite at (playerX, playerY) truncated.
void placeShipSprite();

// Counts the hit flash down to 0.
void fadeHitFlash();

// Called by whoever drains playerEnergy to 0 or below, once (test playerDying
// first): costs a life and 20 points, starts the ship's explosion, its burst
// and its sound.
void startDeathSequence();

// Steps the ship's explosion while playerDying is set; after nine frames the
// ship respawns at x = 375 with full energy, clearing every alien shot and
// baby alien, or, with no lives left, sets gameOverPending.
void updateShipExplosion();

// Draws the ship, its hit picture or its explosion frame on the back buffer.
void drawShip();

}  // namespace vx
