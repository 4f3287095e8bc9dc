// The credits.
#pragma once

namespace vx {

// ---- Credits -------------------------------------------------------------------

extern float creditsY;  // y offset of the credits list; 405 when the credits begin

}  // namespace vx
