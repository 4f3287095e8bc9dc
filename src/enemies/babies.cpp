#include "enemies/babies.h"

namespace vx {

BabyAlien babies[kBabyCount]{};
int babyDropOdds = 20;

void babySounds() {}
void shootBabies() {}
void updateBabies() {}
void drawBabies() {}

}  // namespace vx
