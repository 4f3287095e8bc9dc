#include "engine/sprite.h"

namespace vx {

Sprite::Sprite(DisplayDevice* display, const char* path, int frameWidth, int frameHeight,
               int frameCount)
    : sheet(std::make_unique<FrameSheet>(display, path, frameWidth, frameHeight, frameCount)) {}

void Sprite::setColorKey(int value) {
  sheet->setColorKey(value);
}

void Sprite::selectFrame() {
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

int Sprite::drawOpaque(Surface* target) {
  selectFrame();
  return sheet->blitFast(x, y, target);
}

int Sprite::drawKeyed(Surface* target) {
  selectFrame();
  return sheet->blitKeyed(x, y, target);
}

int Sprite::drawClipped(Surface* target, const plat::Rect& clipRect) {
  selectFrame();
  return sheet->blitClipped(x, y, target, clipRect);
}

}  // namespace vx
