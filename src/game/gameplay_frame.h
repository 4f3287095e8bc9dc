// One frame of a level being played (STATE_PLAYING).
#pragma once

namespace vx {

// Runs the frame: wait for the clock, read input, update every game object
// in a fixed order, draw everything, measure the frame, run the level
// countdown, flip.
void gameplayFrame();

// The level banner of the countdown: "LEVEL" and the number (with "BONUS"
// in bonus levels), then "GO".
void drawLevelBanner();

}  // namespace vx
