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

// ---- Instruction pages screen --------------------------------------------------

inline constexpr int kInstructionPageCount = 6;

// One frame of the instruction pages (STATE_INSTRUCTIONS). menuSelection
// counts the pages: 1..6 show pages 1..6; each press of Space, Enter or a
// mouse button turns one page; the press after the last page shows page 6
// once more and then leaves by menuOrigin.
void instructionsFrame();

// The page shown for `selection`: 1..5 pages 1..5, 6 and 7 page 6; null for
// any other value or when the pages are not loaded.
Sprite* instructionPageFor(int selection);

// Back to the main menu (origin 0) or the pause menu (origin 1), the six pages
// released, selection on the first item. Leaving after the last page and by
// Escape both do this.
void leaveInstructions();

}  // namespace vx
