/*
 * Plays two logo pictures in turn on a black screen, then changes to the main menu. The first
 * frame loads both pictures and draws neither; later frames advance one shared set of timers,
 * which is restarted for the second logo. Each logo passes through opening, hold and closing,
 * about 6.3 seconds in all, and the stages affect only timing, since the picture is drawn the same
 * way in each.
 */
#include "screens/logos.h"

#include <memory>

#include "catalogue/sound_catalogue.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "engine/sprite.h"
#include "persist/settings.h"
#include "platform/keycodes.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {

int logoMusicStarted = 0;
int logoPhase = 0;
int logoDone = 0;
int16_t logoStage = 0;
float logoStepTimer = 0;
int logoStepCount = 0;
float logoHoldTimer = 0;

namespace {

constexpr float kStepTime = 0.07f;
constexpr float kHoldTime = 5.0f;

// The two logos exist only while the sequence runs.
std::unique_ptr<Sprite> firmLogo;
std::unique_ptr<Sprite> studioLogo;

std::unique_ptr<Sprite> makeLogo(const char* path) {
  auto logo = std::make_unique<Sprite>(&displayDevice, path, 640, 480, 1);
  logo->setColorKey(0);
  logo->setFrame(0);
  return logo;
}

void startLogo() {
  logoHoldTimer = kHoldTime;
  logoStage = 0;
  logoStepTimer = kStepTime;
  logoStepCount = 9;
}

// Counts one step of the opening (-1) or closing (+1) when its timer runs out.
void countStep(int direction) {
  // At most one step is counted a frame, and time beyond the step is dropped because the timer
  // restarts in full. Nine steps of 0.07 s therefore take at least 0.63 s.
  logoStepTimer -= frameDelta;
  if (logoStepTimer <= 0) {
    logoStepTimer = kStepTime;
    logoStepCount += direction;
  }
}

void stepLogo() {
  logoHoldTimer -= frameDelta;
  if (logoStage == 0) {
    countStep(-1);
    if (logoStepCount == 0) {
      // The hold timer has also been running down during the opening, so it is refilled here to
      // give the hold its full five seconds.
      logoHoldTimer = kHoldTime;
      logoStage = 1;
    }
  } else if (logoStage == 1) {
    if (logoHoldTimer <= 0) logoStage = 2;
  } else {
    countStep(+1);
    if (logoStepCount == 9) {
      startLogo();
      if (logoPhase == 1)
        logoPhase = 2;
      else
        logoDone = 3;
    }
  }
  // Chosen after the stage logic, so the frame that closes the first logo already draws the
  // second.
  Sprite* logo = logoPhase == 1 ? firmLogo.get() : studioLogo.get();
  logo->setPosition(80, 60);
  logo->drawOpaque(displayDevice.backBuffer());
}

}  // namespace

// Stage, timers and step count can stay as they are: with logoPhase back at 0, the next logoFrame
// reloads the pictures and startLogo resets the rest.
void endLogoSequence() {
  // The tune starts whatever the music setting says; with music off it ends
  // with the logos instead of looping on through the menus and the game.
  if (!musicOn) stopSound(logoMusic);
  firmLogo.reset();
  studioLogo.reset();
  logoPhase = 0;
  logoDone = 0;
}

void logoFrame() {
  if (!logoMusicStarted) {
    logoMusicStarted = 1;
    playSound(logoMusic, SOUND_PLAY_LOOPING);
  }
  waitForClockTick();
  displayDevice.clear(0);
  if (logoDone <= 0) {
    if (logoPhase == 0) {
      logoPhase = 1;
      firmLogo = makeLogo("pics/logo/tw/twlogo1.bmp");
      studioLogo = makeLogo("pics/logo/qmk/qmklogo.bmp");
      startLogo();
    } else {
      stepLogo();
    }
  }
  displayDevice.flip();
  endFrameTiming();
  inputDevices.read();
  const auto& in = inputDevices;
  const bool skip =
      in.keys[plat::kKeySpace] || in.keys[plat::kKeyReturn] || in.mouseLeft || in.mouseRight;
  // A skip has to wait for the menu input delay; the natural end does not.
  if ((skip && menuInputReady()) || logoDone == 3) {
    screenChange(STATE_MAIN_MENU);
    logoMusicStarted = 0;
    endLogoSequence();
  }
  advanceMenuInputTimer();
}

}  // namespace vx
