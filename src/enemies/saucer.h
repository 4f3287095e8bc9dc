// The saucer.
#pragma once

namespace vx {

// The saucer's size for collisions, and the frame size of its pictures. The
// level set-up sets them.
extern int saucerWidth;
extern int saucerHeight;

}  // namespace vx
