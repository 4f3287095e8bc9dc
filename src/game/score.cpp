#include "game/score.h"

namespace vx {

int score = 0;
int lives = 3;
int lastBonusScore = 0;
int16_t gameOverPending = 0;

}  // namespace vx
