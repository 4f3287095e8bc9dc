#include "enemies/level.h"

namespace vx {

int currentLevel = 1;
float levelCountdown = 0;
int16_t levelPending = 0;
int bonusLevel = 0;
float bonusTimeLeft = 0;
int bossNumber = 0;
int groundStyle = 0;
int gameCompleted = 0;

}  // namespace vx
