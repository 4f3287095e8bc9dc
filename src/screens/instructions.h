// The instruction pages.
#pragma once

#include "engine/sprite.h"

namespace vx {

// ---- Instruction pages ---------------------------------------------------------

// The six pages; they exist only while the instruction screen is shown.
extern Sprite* instructionPages[6];

// Creates the six pages from "pics/options/in/in1.bmp" .. "in6.bmp" (779 x 353),
// at (0, 0) with colour key 0. Pages left over from before are released first.
void createInstructionPages();

// Releases the six pages and nulls them.
void destroyInstructionPages();

}  // namespace vx
