/*
 * Begins a new game, then overwrites the level it starts with, in that order.
 */
#include "level_jump.h"

#include "enemies/level.h"
#include "screens/main_menu.h"

namespace vxtools {

void startGameAtLevel(int level) {
  vx::startNewGame();
  vx::currentLevel = level;
}

}  // namespace vxtools
