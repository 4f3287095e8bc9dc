// The game-over screen: the frozen play scene under the game-over animation,
// the rank of the score in the high-score table, the name entry, and the way
// out to the main menu or, after a won game, to the credits.
#pragma once

#include <cstdint>

namespace vx {

// ---- Game over -----------------------------------------------------------------
//
// gameOverPhase (menu_state.h) runs 0 not yet evaluated, 1 the score does not
// enter the table, 2 name entry, 3 name confirmed, 4 stored.

inline constexpr int kNoEntryRank = 10;
inline constexpr int kNameLength = 10;

extern int entryRank;                      // table position 0..9 of the score; 10 for none
extern char enteredName[kNameLength + 1];  // ten characters and a zero that stays
extern int enteredNameLength;              // characters typed, 0..10
extern int gameOverSoundPlayed;            // "sounds/gameover.WAV" has been started
extern int16_t nameEntryShown;             // the first Space or Enter replaced the animation
extern int16_t gameOverFrame;              // picture 0..7 of the game-over animation
extern float gameOverAnimTimer;
extern float gameOverAnimPeriod;   // 0.1 s a picture
extern int16_t gameOverLastFrame;  // 7
// y of the status bar over the frozen play scene. The ship's explosion sets
// it to 0 when the last life is gone.
extern int gameOverStatusBarOffset;

// ---- Operations ----------------------------------------------------------------

// One frame of STATE_GAME_OVER.
void gameOverScreenFrame();

// Works out the score's place: entryRank = 10 minus the number of table
// scores strictly below it, so an equal score ranks below the one it ties.
// Resets the typed name to ten spaces; phase 2 when the score enters, else 1.
void evaluateGameOverScore();

// One frame of the name entry: reads the keyboard again, takes at most one
// letter, space, Backspace or Enter per repeat delay (0.17 s while typing)
// and draws the panel, the name and the cursor.
void nameEntryStep();

// Puts score and name at entryRank, moving the entries below it down one
// (the last drops out), writes the table file, and sets phase 4.
void insertHighScore();

// Leaves the screen for `state` (STATE_MAIN_MENU or STATE_CREDITS): the menu
// background is loaded again and every game-over value is set back.
void leaveGameOver(int16_t state);

}  // namespace vx
