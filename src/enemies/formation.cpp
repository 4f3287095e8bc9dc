#include "enemies/formation.h"

namespace vx {

// 50 x 50 until the level set-up sets them.
int cellWidth = 50;
int cellHeight = 50;

}  // namespace vx
