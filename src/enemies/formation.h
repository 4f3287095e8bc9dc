// The alien formation.
#pragma once

namespace vx {

// Size of one formation cell, which is also the frame size of the alien
// pictures. The level set-up sets them.
extern int cellWidth;
extern int cellHeight;

}  // namespace vx
