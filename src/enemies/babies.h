// The baby aliens that the saucer drops under parachutes.
#pragma once

namespace vx {

// ---- Baby aliens ---------------------------------------------------------------------------

struct BabyAlien {
  int x, y;
  int width, height;
  float fallSpeed;  // pixels per frame while falling
  float animTimer, animPeriod;
  float fallAccel;  // added to fallSpeed per frame without a parachute
  // 0 free; 4 parachuting; 2 shot off its parachute; 3 shot near the ground;
  // 5 landed; 1 walking; 25 attacking; 21 splat begins; 22 splatting
  int state;
  int strip, frame, lastFrame;
};

constexpr int kBabyCount = 100;
extern BabyAlien babies[kBabyCount];
extern int babyDropOdds;

// ---- Frame steps -----------------------------------------------------------------------
// The baby aliens' steps of the gameplay frame. They do nothing yet: the
// baby aliens arrive with the saucer's work.

void babySounds();
void shootBabies();
void updateBabies();
void drawBabies();

}  // namespace vx
