#include "screens/main_menu.h"

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "engine/sound_table.h"
#include "persist/settings.h"
#include "platform/window.h"
#include "shell/frame_clock.h"

namespace vx {

void quitSequence() {
  if (soundOn) {
    playSound(goodbyeSound, 0);
    // Let the goodbye play out: two seconds of frame time, nothing drawn.
    float waited = 0;
    while (waited < 2.0f) {
      waitForClockTick();
      endFrameTiming();
      waited += frameDelta;
    }
  }
  stopAllSounds();
  deleteAllSounds();
  shutdownSound();
  destroyPictures();
  plat::messagePostClose();
}

}  // namespace vx
