#include "shell/game_state.h"

#include "game/gameplay_frame.h"
#include "screens/logos.h"
#include "screens/main_menu.h"

namespace vx {

int16_t gameState = STATE_LOGOS;
int appActive = 1;

void runStateRoutine() {
  switch (gameState) {
    case STATE_PLAYING:
      gameplayFrame();
      break;
    case STATE_MAIN_MENU:
      mainMenuFrame();
      break;
    case STATE_LOGOS:
      logoFrame();
      break;
    default:
      // A state without a screen draws nothing and shows no frame.
      break;
  }
}

}  // namespace vx
