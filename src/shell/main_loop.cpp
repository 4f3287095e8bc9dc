#include "shell/main_loop.h"

#include "game/score.h"
#include "persist/settings.h"
#include "platform/window.h"
#include "shell/game_state.h"
#include "shell/recording.h"
#include "shell/startup.h"
#include "shell/window_procedure.h"

namespace vx {

namespace {

// Takes the next message and hands it to the window procedure. False for
// the quit message, whose code goes to `exitCode`.
bool dispatchNextMessage(int* exitCode) {
  plat::Message message = plat::messageGet();
  if (message.type == plat::MessageType::kQuit) {
    *exitCode = message.param;
    return false;
  }
  if (recordingTakesMessage(message)) return true;
  windowProcedure(message);
  recordingAfterStep();
  return true;
}

// A window message of a recording being played back, or a frame.
void runFrame() {
  recordingBeforeFrame();
  runStateRoutine();
  recordingAfterStep();
}

void dispatchPlaybackMessage() {
  windowProcedure(playbackNextMessage());
  recordingAfterStep();
}

}  // namespace

int runProgram() {
  setDefaults();
  readSettings();
  if (!startUp()) return 0;

  int exitCode = 0;
  for (;;) {
    // Outer step: messages first; while inactive, wait for one.
    if (plat::messagePending()) {
      if (!dispatchNextMessage(&exitCode)) return exitCode;
      continue;
    }
    if (playbackMessageDue()) {
      dispatchPlaybackMessage();
      continue;
    }
    if (!appActive) {
      plat::messageWait();
      continue;
    }
    // Inner loop: one frame per pass while Escape is not held. Escape's key
    // message is handled by the outer step once the inner loop is left.
    while (!plat::escapeKeyPolled()) {
      if (gameOverPending > 0 && lives == 0) gameState = STATE_GAME_OVER;
      if (plat::messagePending()) {
        if (!dispatchNextMessage(&exitCode)) return exitCode;
      } else if (playbackMessageDue()) {
        dispatchPlaybackMessage();
      } else if (appActive) {
        runFrame();
      } else {
        plat::messageWait();
      }
    }
  }
}

}  // namespace vx
