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

// Inline: every draw of every sprite starts here.
inline void Sprite::selectFrame() {
  FrameSheet& s = *sheet;
  // Frame 0 is the top-left frame however many a row holds; most sprites have
  // no other, and they are drawn by the thousand, so they skip the divisions.
  int column = 0, row = 0;
  if (frame != 0) {
    int framesPerRow = s.frameWidth > 0 ? s.width / s.frameWidth : 0;
    if (framesPerRow == 0) framesPerRow = 1;
    column = frame % framesPerRow;
    row = frame / framesPerRow;
  }
  s.sourceRect = {column * s.frameWidth, row * s.frameHeight, column * s.frameWidth + s.frameWidth,
                  row * s.frameHeight + s.frameHeight};
  s.destRect = {x, y, x + s.frameWidth, y + s.frameHeight};
}

}  // namespace vx
