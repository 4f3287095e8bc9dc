#include "enemies/babies.h"

namespace vx {

BabyAlien babies[kBabyCount]{};
int babyDropOdds = 20;

}  // namespace vx
