// The main menu.
#pragma once

namespace vx {

// Ends the program: the goodbye sound (while effects are on), all sounds
// stopped and released, every picture destroyed, the window closed.
void quitSequence();

}  // namespace vx
