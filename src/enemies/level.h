// Level progression: which level is played, the pause before the next, and
// the building of each level from its set's tables.
#pragma once

#include <cstdint>

namespace vx {

// ---- Level progression -----------------------------------------------------------

constexpr int kLastLevel = 36;

extern int currentLevel;      // 1..36; 37 means the game is won
extern float levelCountdown;  // pause before the next level is built
extern int16_t levelPending;  // a new game waits for its first countdown
extern int bonusLevel;        // the current level is a bonus level
extern float bonusTimeLeft;   // seconds left of a bonus level
extern int bossNumber;        // 3 in the boss level, otherwise 0
extern int groundStyle;       // ground strip 0..5, 6 = none
extern int gameCompleted;     // the game was won

// Whether level `level` is a bonus level: the seventh of each set.
bool isBonusLevel(int level);

// Builds level `currentLevel` (below 1 nothing; above 36 the ending).
void setUpLevel();

// Builds the level of one set (1..5) that `currentLevel` names; a level
// outside the set builds nothing.
void setUpLevelSet(int set);

// The bonus level's clock: ticks, draws the seconds left at (25, 500) and
// ends the level when the time is up. Only while a bonus level is played.
void runBonusTimer();

// Ends a bonus level early (all its aliens destroyed): the bonus state ends
// exactly as when its time runs out. Does nothing outside a bonus level.
void endBonusLevel();

}  // namespace vx
