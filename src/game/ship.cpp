#include "game/ship.h"

namespace vx {

int16_t explosionFrame = 9;
float hitFlashTime = 0;

}  // namespace vx
