// A picture cut into equal frames, with a position and the frame to show.
#pragma once

#include <memory>

#include "engine/surface.h"

namespace vx {

// The screen rectangle that clipped draws cut to.
inline constexpr plat::Rect kScreenRect{0, 0, 800, 600};

class Sprite {
 public:
  // Loads its own copy of the picture at `path` and cuts it into frames of
  // frameWidth x frameHeight, numbered left to right, then row by row.
  Sprite(DisplayDevice* display, const char* path, int frameWidth, int frameHeight, int frameCount);

  void setPosition(int newX, int newY) {
    x = newX;
    y = newY;
  }
  void setFrame(int index) { frame = index; }
  void setColorKey(int value);

  // Each draw selects the frame first; they return the platform result.
  int drawOpaque(Surface* target);
  int drawKeyed(Surface* target);
  int drawClipped(Surface* target, const plat::Rect& clipRect);

  int x = 0;
  int y = 0;
  int frame = 0;
  std::unique_ptr<FrameSheet> sheet;

 private:
  void selectFrame();
};

}  // namespace vx
