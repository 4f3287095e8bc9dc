// The alien formation: the grid of up to 5 x 10 aliens, its march, the
// animation of every alien, the hits of player shots on aliens, the death
// explosions, the landing of the formation and the drawing of the aliens.
#pragma once

#include <cstdint>

namespace vx {

// ---- Formation grid ----------------------------------------------------------------

constexpr int kFormationRows = 5;
constexpr int kFormationColumns = 10;

// One alien of the formation.
struct AlienCell {
  uint8_t alive;          // 1 while the alien lives
  int hitPoints;          // damage it can still take
  int16_t frame;          // animation frame 0..5 (row 2: 0 or 1)
  float animTimer;        // seconds since the last frame change
  float animPeriod;       // seconds per animation frame
  int16_t weapon;         // alien weapon kind 0..4
  int fireBudgetUsed;     // budget cost of its shots in flight
  int fireBudgetLimit;    // 100
  int16_t shotsInFlight;  // at most 3
  uint8_t blinkOpen;      // row 2 only: blink state of its animation
  int look;               // picture set 0..4, its row index
  float hitFlash;         // seconds of hit picture left
};

// [row][column], row 0 at the top. Only rows 0..rowCount-1 and columns
// 0..columnCount-1 are used.
extern AlienCell formation[kFormationRows][kFormationColumns];

// ---- Formation geometry and march ----------------------------------------------------

// Cell (r, c) stands at x = formationX + c * (cellWidth + 15),
// y = formationY + r * (cellHeight + 5).
extern float formationX;
extern float formationY;
// Size of one formation cell, which is also the frame size of the alien
// pictures. The level set-up sets them (50 x 50).
extern int cellWidth;
extern int cellHeight;
extern int columnCount;               // used columns, 6..10
extern int rowCount;                  // used rows, always 5
extern int16_t marchStep;             // -15 or +15 pixels per march tick
extern int16_t descentStep;           // pixels dropped at each reversal (25)
extern float marchTimer;              // seconds since the last march tick
extern float marchInterval;           // seconds per march tick (2.0 at level start)
extern float marchIntervalTable[11];  // the level's successive march intervals
extern int marchTableIndex;           // next entry of marchIntervalTable to use
extern int formationWidth;            // (cellWidth + 15) * columnCount - 15
extern int formationHeight;           // (cellHeight + 5) * rowCount - 5

// rowCount and columnCount held within the grid, for loops over the used cells.
int usedRows();
int usedColumns();

// ---- Kill bookkeeping ----------------------------------------------------------------

extern int16_t aliensLeft;                         // living aliens
extern int16_t columnAlive[kFormationColumns];     // living aliens per column
extern int16_t rowAlive[kFormationRows];           // living aliens per row
extern int16_t emptyColumnsLeft;                   // consecutive empty columns at the left edge
extern int16_t emptyColumnsRight;                  // consecutive empty columns at the right edge
extern int16_t emptyRowsBottom;                    // consecutive empty rows at the bottom
extern int16_t lowestAliveRow[kFormationColumns];  // per column; -1 when none lives
extern float killTimer;  // 2.5 at every kill, counted down by the frame; read by the boss

// ---- Alien voices and landing --------------------------------------------------------

extern float alienVoiceTimer;       // seconds since the last voice roll
extern int16_t landingSoundPlayed;  // the landing alarm has sounded in this landing

// ---- Alien death explosions ----------------------------------------------------------

struct AlienExplosion {
  float active;  // 1.0 running, 0 free
  int x, y;      // top-left corner on screen
  float animTimer;
  float animPeriod;  // 0.05
  int16_t frame;
  int16_t look;  // the dead alien's look; selects its explosion pictures
};

constexpr int kAlienExplosionCount = 500;
extern AlienExplosion alienExplosions[kAlienExplosionCount];

// Frames of the death explosion of each look.
inline constexpr int kAlienExplosionFrames[kFormationRows] = {9, 9, 10, 9, 9};

// ---- Operations ----------------------------------------------------------------------

// Moves the formation one step every marchInterval, reversing and dropping
// by descentStep at the edges (empty edge columns do not count), and animates
// every used cell. The frame calls it only while levelCountdown is 0.
void marchAndAnimate();

// Every 12 s plays one of the six alien voices at random (or none). Does
// nothing with sound effects off, in level 36 or during a level countdown.
void alienVoices();

// Animates the alien death explosions and frees the finished ones.
void updateAlienExplosions();

// A formation that reaches the ground costs a life and restarts the level
// after 5 s; one that reaches the shields removes them.
void checkLanding();

// Tests every active player shot against every living alien: damage, hit
// flash, kill with its explosion, sound, speed-up and score; spends the shot.
void hitAliensWithPlayerShots();

// Counts every alien's hit flash down.
void fadeHitFlashes();

// Draws every living alien (its hit picture while it flashes), keyed.
void drawFormation();

// Draws every running death explosion, keyed.
void drawAlienExplosions();

// Starts a death explosion over cell (row, column) in the first free slot.
void spawnAlienExplosion(int row, int column);

// Updates the per-column and per-row counts and the empty edges after the
// alien at (row, column) died.
void markKilled(int row, int column);

// Recomputes lowestAliveRow of one column from the living cells.
void updateLowestAliveRow(int column);

// Frees every slot of the death-explosion pool.
void clearAlienExplosions();

}  // namespace vx
