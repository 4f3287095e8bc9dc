// A new game that starts at any level, for the programs that drive the game
// from outside (the replay runner, the soak).
#pragma once

namespace vxtools {

// Starts a new game as the main menu's start item does, from whatever screen
// is showing; its first countdown then builds level `level` instead of 1. A
// level past the last one leads to the ending, as when the boss has sunk.
void startGameAtLevel(int level);

}  // namespace vxtools
