// The 250 background stars that drift behind the game.
#pragma once

namespace vx {

// ---- Background stars ----------------------------------------------------------

struct Star {
  float x, y;           // screen position
  float speed;          // 20, 15 or 10 pixels per second
  float twinkleTimer;   // seconds since the last twinkle frame
  float twinklePeriod;  // 0.07 or 0.12
  int colour;           // 0 or 1
  int frame;            // 0..5
  int lastFrame;        // 5
  int kind;             // 2 = twinkling; any other positive value = steady
};

constexpr int kStarCount = 250;
extern Star stars[kStarCount];

// Gives every star a new random place, speed, colour, frame and kind.
void seedStarfield();

// Moves every star by speed x direction x frameDelta x scale on each axis; a
// star that leaves one edge comes back in at the opposite one at a new random
// place along it. Play: (-1, 0, 1, 0), or (0, 1, 0, 10) on the bonus levels.
void moveStars(int dirX, int dirY, float scaleX, float scaleY);

// Steps the frame of every twinkling star once its period has passed.
void twinkleStars();

// Draws every star opaque on the back buffer.
void drawStars();

}  // namespace vx
