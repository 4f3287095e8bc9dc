/*
 * Draws one frame of a picture at the sprite's position: each draw first derives the sheet's
 * source rectangle from the current frame number, then passes on the result of the sheet's copy.
 */
#include "engine/sprite.h"

namespace vx {

Sprite::Sprite(DisplayDevice* display, const char* path, int frameWidth, int frameHeight,
               int frameCount)
    : sheet(std::make_unique<FrameSheet>(display, path, frameWidth, frameHeight, frameCount)) {}

void Sprite::setColorKey(int value) {
  sheet->setColorKey(value);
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
