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

}  // namespace vx
