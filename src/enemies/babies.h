// The baby aliens that the saucer drops under parachutes: they land, walk to
// the ship and eat its energy. Shot high in the air they lose their parachute
// and splat; shot near the ground they only drop faster; shot while walking
// they die.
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
extern int babyDropOdds;      // the saucer drops a pair when rand() % babyDropOdds == 1 (20)
extern float babySoundTimer;  // runs while any baby is about; a voice may sound every 4 s

// Starts two parachuting babies at (x, y) and (x + 30, y), each in the lowest
// free slot; a baby that finds no free slot is not created.
void dropBabyPair(int x, int y);

// ---- Frame steps -----------------------------------------------------------------------

// With sound effects on and any baby about: every 4 s one of the two baby
// voices may play (rand() % 100: below 30 the first, below 60 the second).
void babySounds();

// Player shots against babies. A shot passes through a parachuting baby,
// tearing it off its parachute above y 475 and only hurrying it below; a
// walking baby is killed by a shot up to 30 pixels above it, which spends
// the shot.
void shootBabies();

// Falling, landing, walking to the ship (or away from it while it explodes),
// the attack on the ship's energy and the splat; sets babyWalking while any
// baby walks.
void updateBabies();

// Every baby at its position, clipped to the screen; a parachuting baby with
// its parachute. Called by the status-bar drawing.
void drawBabies();

}  // namespace vx
