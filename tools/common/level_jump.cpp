/*
 * Passes the requested level unchanged to the shell's recorded-game start.
 */
#include "level_jump.h"

#include "enemies/level.h"
#include "shell/recording.h"

namespace vxtools {

void startGameAtLevel(int level) {
  vx::startRecordedGameAtLevel(level);
}

}  // namespace vxtools
