// The logo sequence: the firm's logo, then the studio's, over a looping tune.
#pragma once

#include <cstdint>

namespace vx {

// ---- Logo sequence state -------------------------------------------------------

extern int logoMusicStarted;  // the tune has been started
extern int logoPhase;         // 0 not started, 1 first logo, 2 second logo
extern int logoDone;          // 3 once the second logo has closed
extern int16_t logoStage;     // 0 opening steps, 1 hold, 2 closing steps
extern float logoStepTimer;   // countdown of one step
extern int logoStepCount;     // 9 .. 0 while opening, back to 9 while closing
extern float logoHoldTimer;   // countdown of the hold

// One frame of the logo sequence (STATE_LOGOS).
void logoFrame();

// Ends the sequence (its pictures destroyed, reset to start again next time);
// with music off the tune stops too.
// Escape's action in STATE_LOGOS, after its screen change.
void endLogoSequence();

}  // namespace vx
