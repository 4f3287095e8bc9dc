// Level progression: which level is played and the pause before the next.
#pragma once

#include <cstdint>

namespace vx {

// ---- Level progression -----------------------------------------------------------

extern int currentLevel;      // 1..36; 37 means the game is won
extern float levelCountdown;  // pause before the next level is built
extern int16_t levelPending;  // a new game waits for its first countdown
extern int bonusLevel;        // the current level is a bonus level
extern float bonusTimeLeft;   // seconds left of a bonus level
extern int bossNumber;        // 3 in the boss level, otherwise 0
extern int groundStyle;       // ground strip 0..5, 6 = none
extern int gameCompleted;     // the game was won

}  // namespace vx
