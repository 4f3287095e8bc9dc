#include "screens/credits.h"

namespace vx {

float creditsY = 405;

}  // namespace vx
