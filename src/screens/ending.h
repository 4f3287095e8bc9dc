// The ending after the last level.
#pragma once

#include "engine/sprite.h"

namespace vx {

// ---- Ending ------------------------------------------------------------------------------

extern Sprite* endingPicture;  // "pics/ending/end.bmp", created when the game is won
extern float endingTimer;      // time since the ending began; 0 also marks its first frame
extern int endingDone;         // 1 once the ending has run its time
// 1 the game was just completed; 2 the second winning tune plays during the
// credits; 0 otherwise.
extern int endingMusicStage;

// How long the ending picture stays up, in seconds: the length of its tunes.
inline constexpr float kEndingLength = 18.974f;

// One frame of the ending: the picture with the two winning tunes, then the
// game-over screen once the time is up or Space, Enter or a mouse button is
// down.
void endingFrame();

}  // namespace vx
