/*
 * Keeps the display settings in memory and writes their file when they change. load comes first,
 * since switched and windowResized build on the remembered copy, which holds the defaults until
 * then.
 */
#include "platform/common/display_choice.h"

#include "platform/system.h"

namespace plat {

const DisplaySettings& DisplayChoice::load() {
  remembered_ = loadDisplaySettings(displaySettingsPath().c_str());
  return remembered_;
}

DisplaySettings DisplayChoice::switched(bool fullScreenNow) const {
  DisplaySettings settings = remembered_;
  settings.fullScreen = !fullScreenNow;
  return settings;
}

void DisplayChoice::remember(const DisplaySettings& settings) {
  if (settings == remembered_) return;
  // Taken over before the write, so a failed write still leaves the choice standing for this run.
  remembered_ = settings;
  if (!saveDisplaySettings(displaySettingsPath().c_str(), remembered_)) {
    debugOutput("window: cannot write the display settings\n");
  }
}

void DisplayChoice::windowResized(int width, int height, int monitorWidth, int monitorHeight) {
  if (!windowSizeToKeep(width, height, monitorWidth, monitorHeight)) return;
  DisplaySettings settings = remembered_;
  settings.windowWidth = width;
  settings.windowHeight = height;
  remember(settings);
}

}  // namespace plat
