// Explosions, fire and shattering shared by the game pictures.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "game_draw.h"

namespace assetgen::game {

// How one kind of explosion looks.
struct BlastStyle {
  Ramp fire;      // heat 0..1 to colour; heat below the first stop is empty
  Rgb spark = 0;  // colour of the flying sparks (0: none)
  int sparks = 0;
  Rgb chunk = 0;  // colour of flying fragments (0: none)
  int chunks = 0;
  Rgb ring = 0;        // colour of the shock ring (0: none)
  double radius = 20;  // largest fireball radius in pixels
  double turbulence = 1.0;
  double startRadius = 0.35;  // fireball radius of the first frame, relative to `radius`
  bool smoke = true;          // the fireball leaves smoke as it cools
};

// Frame at time t (0 = first frame, 1 = last) of an explosion centred at
// (cx, cy) in a w x h keyed picture.
Canvas blastFrame(int w, int h, double cx, double cy, double t, const BlastStyle& style,
                  uint32_t seed);
// Draws the same explosion over an existing canvas.
void drawBlast(Canvas& canvas, double cx, double cy, double t, const BlastStyle& style,
               uint32_t seed);

// The picture broken into `pieces` fragments that fly apart from (cx, cy) and
// glow with heat: t = 0 is whole, t = 1 is scattered by `spread` pixels.
Canvas shattered(const Canvas& source, double cx, double cy, double t, int pieces, double spread,
                 uint32_t seed, Rgb hot = rgb(255, 150, 60));

// The usual fire ramp: smoke, red, orange, yellow, white.
Ramp fireRamp();

}  // namespace assetgen::game
