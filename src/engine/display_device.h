// The one display: an 800 x 600 16-bit screen with one back buffer.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/surface.h"

namespace vx {

class DisplayDevice {
 public:
  DisplayDevice() = default;

  // Opens the display; on failure reports the error in a message box, asks
  // the program to quit and returns 0. Returns 1 on success.
  int initialize(int width, int height, int bitsPerPixel, int standardVga);

  // Target of every draw.
  Surface* backBuffer() { return back.get(); }

  // Fills the whole back buffer with one raw pixel value (the game: 0).
  void clear(uint16_t colour);

  // Shows the back buffer. A lost display is restored; the result says so.
  int flip();

  // Shows only every `n`-th frame (n >= 1, 1 the default); flip drops the
  // others unseen, so that a frame shown per refresh can stand for several.
  void showEvery(int n) { showEvery_ = n > 1 ? n : 1; }

  // Brings the primary surface and the back buffer back after a loss.
  void restore();

  bool directDraw = false;  // the platform display is open
  std::unique_ptr<Surface> primary;
  std::unique_ptr<Surface> back;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int fullScreen = 0;

 private:
  int showEvery_ = 1;
  int dropped_ = 0;  // frames dropped since the last one shown
};

}  // namespace vx
