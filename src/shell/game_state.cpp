#include "shell/game_state.h"

#include "screens/logos.h"

namespace vx {

int16_t gameState = STATE_LOGOS;
int appActive = 1;

void runStateRoutine() {
  switch (gameState) {
    case STATE_LOGOS:
      logoFrame();
      break;
    default:
      // A state without a screen draws nothing and shows no frame.
      break;
  }
}

}  // namespace vx
