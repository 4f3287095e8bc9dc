#include "engine/sprite.h"

namespace vx {

Sprite::Sprite(DisplayDevice* display, const char* path, int frameWidth, int frameHeight,
               int frameCount)
    : sheet(std::make_unique<FrameSheet>(display, path, frameWidth, frameHeight, frameCount)) {}

void Sprite::setPosition(int newX, int newY) {
  x = newX;
  y = newY;
}

void Sprite::setFrame(int index) {
  frame = index;
}

void Sprite::setColorKey(int value) {
  sheet->setColorKey(value);
}

void Sprite::selectFrame() {
  FrameSheet& s = *sheet;
  int framesPerRow = s.frameWidth > 0 ? s.width / s.frameWidth : 0;
  if (framesPerRow == 0) framesPerRow = 1;
  const int column = frame % framesPerRow;
  const int row = frame / framesPerRow;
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
