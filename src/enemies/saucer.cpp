#include "enemies/saucer.h"

namespace vx {

// 50 x 50 until the level set-up sets them.
int saucerWidth = 50;
int saucerHeight = 50;

}  // namespace vx
