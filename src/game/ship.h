// The player's ship.
#pragma once

#include <cstdint>

namespace vx {

// ---- Player ship -------------------------------------------------------------------

extern int16_t explosionFrame;  // 0..8 while the ship blows up; 9 when it does not
extern float hitFlashTime;      // seconds of hit flash left

}  // namespace vx
