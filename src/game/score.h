// The score, the lives and the end of a game.
#pragma once

#include <cstdint>

namespace vx {

// ---- Score and lives -----------------------------------------------------------

extern int score;
extern int lives;
extern int lastBonusScore;       // score at which the last extra life was given
extern int16_t gameOverPending;  // the last life is lost; the game ends

}  // namespace vx
