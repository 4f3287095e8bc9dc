/*
 * Turns the current state number into a call to the one screen function that runs the frame. The
 * main loop calls it once per pass while the program is active and no message waits. The state is
 * read once per call, so a screen that assigns a new state still finishes its own frame, and the
 * new screen starts with the next call.
 */
#include "shell/game_state.h"

#include "game/gameplay_frame.h"
#include "screens/credits.h"
#include "screens/ending.h"
#include "screens/game_over.h"
#include "screens/high_score_table.h"
#include "screens/instructions.h"
#include "screens/logos.h"
#include "screens/main_menu.h"
#include "screens/options.h"
#include "screens/pause_menu.h"

namespace vx {

int16_t gameState = STATE_LOGOS;
// Starts as active so that frames run before an activation message has arrived.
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
    case STATE_OPTIONS:
      optionsFrame();
      break;
    case STATE_GRAPHICS_OPTIONS:
      graphicsOptionsFrame();
      break;
    case STATE_SOUND_OPTIONS:
      soundOptionsFrame();
      break;
    case STATE_HIGH_SCORES:
      highScoreTableFrame();
      break;
    case STATE_CREDITS:
      creditsFrame();
      break;
    case STATE_INSTRUCTIONS:
      instructionsFrame();
      break;
    case STATE_PAUSE_MENU:
      pauseMenuFrame();
      break;
    case STATE_ENDING:
      endingFrame();
      break;
    case STATE_GAME_OVER:
      gameOverScreenFrame();
      break;
    default:
      // A state without a screen draws nothing and shows no frame.
      break;
  }
}

}  // namespace vx
