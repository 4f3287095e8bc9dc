#include "screens/ending.h"

#include "catalogue/sound_catalogue.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/explosions.h"
#include "platform/keycodes.h"
#include "screens/credits.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {

Sprite* endingPicture = nullptr;
float endingTimer = 0;
int endingDone = 0;
int endingMusicStage = 0;

namespace {

// The explosions of the last fight are freed; the top 100 slots are left as
// they are, deliberately.
constexpr int kEndingExplosionSlots = 400;

// To the game-over screen, where the score may still enter the table; that
// screen goes on to the credits because the game was completed.
void leaveEnding() {
  stopAllSounds();
  gameState = STATE_GAME_OVER;
  endingTimer = 0;
  endingDone = 0;
  currentLevel = 1;
  clearExplosions(kEndingExplosionSlots);
  creditsY = kCreditsFirstY;
  keyClear();
  menuReset();
}

}  // namespace

void endingFrame() {
  waitForClockTick();
  // The winning tunes play whatever the music setting, deliberately.
  if (endingTimer == 0) {
    playSound(win1Sound, 0);
    playSound(winStorySound, 0);
  }
  endingTimer += frameDelta;
  if (endingTimer >= kEndingLength) {
    endingTimer = 0;
    endingDone = 1;
  }

  displayDevice.clear(0);
  if (endingPicture != nullptr) {
    endingPicture->setPosition(0, 0);
    endingPicture->drawOpaque(displayDevice.backBuffer());
  }
  displayDevice.flip();

  inputDevices.read();
  const auto& in = inputDevices;
  // No repeat delay: Space still held from play skips the ending at once.
  const bool skip =
      in.keys[plat::kKeySpace] || in.keys[plat::kKeyReturn] || in.mouseLeft || in.mouseRight;
  if (skip || endingDone == 1) leaveEnding();
  endFrameTiming();
}

}  // namespace vx
