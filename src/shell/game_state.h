// The game states, the current state and whether the program is active.
#pragma once

#include <cstdint>

namespace vx {

enum GameState : int16_t {
  STATE_PLAYING = 0,
  STATE_MAIN_MENU = 1,
  STATE_LOGOS = 2,
  STATE_OPTIONS = 4,
  STATE_GRAPHICS_OPTIONS = 5,
  STATE_HIGH_SCORES = 6,
  STATE_CREDITS = 7,
  STATE_INSTRUCTIONS = 8,
  STATE_PAUSE_MENU = 10,
  STATE_GAME_OVER = 11,
  STATE_SOUND_OPTIONS = 12,
  STATE_ENDING = 99,
};

// ---- Shell state -------------------------------------------------------------

// The current screen. Screens and the window procedure assign it; the main
// loop reads it (and sets STATE_GAME_OVER when a game has ended).
extern int16_t gameState;

// Nonzero while the program is the active application.
extern int appActive;

// Runs one frame of the current state's screen. A state without a screen
// does nothing.
void runStateRoutine();

}  // namespace vx
