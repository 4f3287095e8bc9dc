// The display choice a desktop backend keeps while it runs: what the display
// settings file holds, the switch between full screen and a window, and which
// window sizes are the size to come back to. The backend carries the choice
// out with its own calls.
#pragma once

#include "platform/common/display_settings.h"

namespace plat {

// True when a framed window's client area of `width` x `height` (at 96 dots
// per inch) is a size to come back to: inside the sizes the file takes, and
// not the whole monitor of `monitorWidth` x `monitorHeight` (0 when not
// known), which is the full screen's size arriving late after a switch back
// to the window.
constexpr bool windowSizeToKeep(int width, int height, int monitorWidth, int monitorHeight) {
  if (width < kMinWindowWidth || height < kMinWindowHeight || width > kMaxWindowSide ||
      height > kMaxWindowSide) {
    return false;
  }
  return monitorWidth <= 0 || monitorHeight <= 0 || width < monitorWidth || height < monitorHeight;
}

class DisplayChoice {
 public:
  // Reads the file anew (when the display opens) and returns what it holds.
  const DisplaySettings& load();

  const DisplaySettings& settings() const { return remembered_; }

  // The choice after a switch away from the mode the window is in now.
  DisplaySettings switched(bool fullScreenNow) const;

  // Keeps `settings`: the file is written only when they differ from what it
  // holds. A file that cannot be written only means the choice is not kept.
  void remember(const DisplaySettings& settings);

  // A framed window was resized by the player to a client area of `width` x
  // `height` (at 96 dots per inch) on a monitor of that size (0 unknown): the
  // size is remembered when it is one to come back to (windowSizeToKeep).
  void windowResized(int width, int height, int monitorWidth, int monitorHeight);

 private:
  DisplaySettings remembered_;
};

}  // namespace plat
