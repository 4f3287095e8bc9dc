#include "shell/window_procedure.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "engine/sound_table.h"
#include "game/score.h"
#include "game/stars.h"
#include "screens/credits.h"
#include "screens/ending.h"
#include "screens/high_score_table.h"
#include "screens/instructions.h"
#include "screens/logos.h"
#include "screens/main_menu.h"
#include "screens/menu_state.h"
#include "screens/options.h"
#include "shell/game_state.h"
#include "shell/recording.h"
#include "shell/startup.h"

namespace vx {

namespace {

void escapeAction() {
  switch (gameState) {
    case STATE_PLAYING:
      reloadMenuBackground();
      gameState = STATE_PAUSE_MENU;
      menuReset();
      holdConfirmInputs(STATE_PAUSE_MENU);  // fire held in play does not pick an item
      break;
    case STATE_PAUSE_MENU:
      gameState = STATE_PLAYING;  // the game resumes where it stopped
      seedStarfield();
      break;
    case STATE_MAIN_MENU:
      quitSequence();
      break;
    case STATE_LOGOS:
      gameState = STATE_MAIN_MENU;
      keyClear();
      menuReset();
      endLogoSequence();
      break;
    case STATE_OPTIONS:
      optionsEscape();  // saves; leaves unless the calibration panel is open
      break;
    case STATE_GRAPHICS_OPTIONS:
      gameState = STATE_OPTIONS;
      menuReset();
      break;
    case STATE_HIGH_SCORES:
      leaveHighScoreTable();  // back by origin
      break;
    case STATE_INSTRUCTIONS:
      leaveInstructions();  // back by origin, the pages released
      break;
    case STATE_CREDITS:
      gameState = STATE_MAIN_MENU;
      endWinningTune();  // the credits that follow a completed game
      menuReset();
      break;
    case STATE_ENDING:
      creditsY = 405;
      keyClear();
      menuReset();
      stopAllSounds();
      endingTimer = 0;
      endingDone = 0;
      gameState = STATE_GAME_OVER;
      break;
    case STATE_SOUND_OPTIONS:
      gameState = STATE_OPTIONS;
      gameOverPending = 0;
      menuReset();
      break;
    case STATE_GAME_OVER:
    default:
      break;
  }
}

}  // namespace

bool createMainWindow() {
  return plat::windowCreate("Vorlanx");
}

void windowProcedure(const plat::Message& message) {
  switch (message.type) {
    case plat::MessageType::kActivate:
      appActive = message.param;
      break;
    case plat::MessageType::kEscapeKeyDown:
      escapeAction();
      break;
    case plat::MessageType::kPlayerAway:
      // A player who comes back finds the game paused, not under fire; any
      // other screen stays as it was.
      if (gameState == STATE_PLAYING) escapeAction();
      break;
    case plat::MessageType::kFileDropped:
      watchDroppedFile(plat::droppedFile());
      break;
    case plat::MessageType::kClose:
      plat::windowDestroy();  // what the default handling of a close does
      break;
    case plat::MessageType::kDestroy:
      recordingWindowClosing();
      plat::messagePostQuit(0);
      break;
    case plat::MessageType::kQuit:
      break;
  }
}

}  // namespace vx
