// Every picture loaded at start-up, the globals that hold them, and the load
// lists that fill them.
//
// A numbered series of files is held as an array in file-number order (index
// 0 is the file numbered 1 or 01). Every picture is a one-frame sprite of its
// own size except the three fonts, which are cut into glyph frames, and the 18
// plain surfaces of the ship's hit and blow-up pictures and the game-over
// animation. Every picture gets colour key 0 (black is transparent).
#pragma once

#include <span>

#include "engine/sprite.h"
#include "engine/surface.h"

namespace vx {

// ---- The player's ship (play) ----------------------------------------------

extern Surface* hitShip;        // shown while the ship flashes after a hit
extern Sprite* shipSprite;      // 50 x 50
extern Surface* shipBlowUp[9];  // one per frame of the ship's explosion

// ---- Player shots (play) ---------------------------------------------------

extern Sprite* laserSprites[2];    // laser and triple shot, frames 0 and 1
extern Sprite* missileSprites[4];  // 0, 1: missile frames; 2, 3: the larger pair
extern Sprite* sideGunSprites[2];  // side-gun shot; both frames are the same file

// ---- Explosions and background stars (play) --------------------------------

extern Sprite* explosionSprites[14];  // 50 x 50 burst frames
extern Sprite* starSprites[12];       // colour 0 frames 0..5, then colour 1 frames 0..5

// ---- Status bar, ground and counters (play, game over) ---------------------

extern Sprite* statusBar;         // 800 x 40 at the top
extern Sprite* groundSprites[6];  // 800 x 32 strips, one per ground style
extern Sprite* cornerLeft;        // 100 x 25 corner pieces drawn instead of the ground
extern Sprite* cornerRight;
extern Sprite* energyGreen;  // 1 x 10 columns of the energy and strength bars
extern Sprite* energyYellow;
extern Sprite* energyRed;
extern Sprite* weaponIcons[3];  // 15 x 15 icon of the selected weapon
extern Sprite* oneUpSprite;     // the rising extra-life marker

// ---- Alien formation (enemies) ---------------------------------------------

// [look][picture]: pictures 0..5 are the animation frames, 6 the hit picture.
extern Sprite* alienSprites[5][7];
// Death explosions by look; look 2 has ten frames, the others nine.
extern Sprite* explosionTable[5][10];

// ---- Alien weapons (enemies) -----------------------------------------------

extern Sprite* alienBulletSprites[2];   // kind 0
extern Sprite* lightningSprites[4];     // kind 1, 50 x 550 beam
extern Sprite* acidSprites[13];         // kind 2: 0..6 growing, 7..12 falling and splashing
extern Sprite* alienMissileSprites[6];  // kind 3
extern Sprite* nukeBlastSprites[12];    // kind 4 exploding on the ground, 60 x 100
extern Sprite* nukeSprites[2];          // kind 4 falling

// ---- Saucer and power-up pods (enemies) ------------------------------------

// 0..9 flying, 10 hit, 11..19 exploding.
extern Sprite* ufoSprites[20];
// [kind][frame]: kind 0 brings weapon-1 ammunition, kind 1 weapon-2
// ammunition. Frame 7 of each kind is loaded but never shown.
extern Sprite* podSprites[2][8];

// ---- Baby aliens (enemies) -------------------------------------------------

// [strip][frame]: 0 falling, with the parachute at [0][3]; 1 splatting;
// 2 walking; 3 falling without parachute; 4 attacking from the left; 5
// attacking from the right. Unused entries stay null.
extern Sprite* babySprites[6][19];

// ---- Shields and debris (enemies) ------------------------------------------

extern Sprite* shieldSprites[36];  // block (r, c) uses picture r * 6 + c
extern Sprite* debrisSprites[14];  // 0..6 blue, 7..13 green, 2 x 2

// ---- Bitmap-font text ------------------------------------------------------

extern Sprite* largeFont;   // 24 x 24 glyphs "0".."W"
extern Sprite* largeFont2;  // 24 x 24 glyphs "X", "Y", "Z" and space
extern Sprite* smallFont;   // 6 x 10 glyphs

// ---- Menus: main menu, pause menu and options ------------------------------

// The 800 x 600 background of every menu screen, drawn opaque. Play has no
// use for it, so starting a game destroys it and the screens that lead back
// to a menu load it again. Whoever destroys it sets it to null.
extern Sprite* menuBackground;
extern Sprite* sphereSprites[6];   // selection sphere animation
extern Sprite* cursorSprites[24];  // mouse cursor animation
extern Sprite* mouseIcon1;         // loaded, never drawn
extern Sprite* mouseIcon2;

// Menu items: six pictures each, 0 at rest and 1..5 the hover animation.
extern Sprite* startItem[6];
extern Sprite* continueItem[6];
extern Sprite* optionsItem[6];
extern Sprite* highScoresItem[6];
extern Sprite* replayItem[6];
extern Sprite* creditsItem[6];
extern Sprite* instructionsItem[6];
extern Sprite* exitItem[6];
extern Sprite* backToMainMenuItem[6];
extern Sprite* graphicsItem[6];
extern Sprite* soundItem[6];
extern Sprite* musicItem[6];
extern Sprite* controlsItem[6];  // loaded, never drawn
extern Sprite* joystickItem[6];
extern Sprite* calibrateItem[6];
extern Sprite* backgroundItem[6];
extern Sprite* explosionsItem[6];
extern Sprite* particlesItem[6];
extern Sprite* backItem[6];
extern Sprite* onSwitch[6];
extern Sprite* offSwitch[6];
extern Sprite* joystickPanel;  // 400 x 300 calibration panel

// ---- Game over and name entry ----------------------------------------------

extern Surface* gameOverFrames[8];  // animation, keyed at (200, 200)
extern Sprite* nameEntryPanel;      // 400 x 300
extern Sprite* nameCursor;          // 24 x 6 mark under the next letter

// ---- Loading ---------------------------------------------------------------

// A group of pictures loaded one after another into consecutive slots.
struct PictureGroup {
  // A plain path, or for a numbered series (firstNumber > 0) a printf pattern
  // that takes the file number.
  const char* path;
  int firstNumber;  // number of the group's first file; 0 for a plain path
  int count;        // pictures in the group; a plain path is loaded count times
  int frameWidth;   // 0: each picture is a plain Surface
  int frameHeight;
  int frameCount;
  Sprite** sprites;    // the first of `count` consecutive slots, or
  Surface** surfaces;  // for plain surfaces
  // When set, the frame size is read from these globals at load time.
  const int* widthFrom = nullptr;
  const int* heightFrom = nullptr;

  int width() const { return widthFrom ? *widthFrom : frameWidth; }
  int height() const { return heightFrom ? *heightFrom : frameHeight; }
};

// The start-up load lists, in loading order: the groups loaded before the
// aliens, the alien pictures, and the groups loaded after them.
std::span<const PictureGroup> picturesBeforeAliens();
std::span<const PictureGroup> alienPictures();
std::span<const PictureGroup> picturesAfterAliens();

// Path of picture `index` of `group`. The text stays valid for the whole run,
// since a picture keeps its path to reload itself after a display loss.
const char* picturePath(const PictureGroup& group, int index);

// Loads every start-up picture into its global, in the fixed order of the
// load lists. A missing file leaves its object without a picture; it draws
// nothing and the game runs on.
void loadPictures();

// Loads the 35 alien pictures with the formation's cell size as frame size.
void loadAlienPictures();

// Destroys every picture of the catalogue and nulls its global.
void destroyPictures();

// Loads menuBackground again (destroying the one there is), as a screen that
// leads back to a menu does.
void reloadMenuBackground();

}  // namespace vx
