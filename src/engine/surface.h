// Pictures held as display surfaces, and pictures cut into equal frames.
//
// A Surface copies itself onto another surface (in practice the back buffer)
// opaque, colour-keyed, clipped or stretched. When the display is lost, the
// first copy that notices restores the surface and reloads its picture file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video.h"

namespace vx {

class DisplayDevice;

class Surface {
 public:
  // A bare surface with no picture (the display's own two buffers).
  Surface();
  // Loads the BMP at `path`; a null path or a failed load leaves no picture,
  // and such a surface draws nothing.
  Surface(DisplayDevice* display, const char* path);
  virtual ~Surface();

  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Pixels equal to `value` are left out of keyed copies. Always 0 (black).
  void setColorKey(int value);

  // Copies `sourceRect` into `destRect` on the target, stretching; opaque.
  virtual int blit(Surface* target);
  // Copies `sourceRect` to (x, y) of the target; opaque. A rectangle that does
  // not lie wholly inside the target is rejected and nothing is drawn.
  virtual int blitFast(int x, int y, Surface* target);
  // As blitFast, leaving out the colour-key pixels.
  virtual int blitKeyed(int x, int y, Surface* target);
  // As blitKeyed after cutting the copy to `clipRect`.
  virtual int blitClipped(int x, int y, Surface* target, const plat::Rect& clipRect);

  // Restores the surface after a display loss and reloads its picture.
  int restore();

  // Plain text straight onto this surface: beginText, any number of drawText,
  // endText. No copy may target the surface in between.
  int beginText();
  void drawText(int x, int y, uint32_t colour, const char* text);
  int endText();

  int width = 0;
  int height = 0;
  bool textDC = false;  // text output is open
  int colorKey = -1;
  plat::Rect sourceRect{0, 0, 0, 0};
  plat::Rect destRect{0, 0, 0, 0};
  plat::PixelSurface* surface = nullptr;
  DisplayDevice* display = nullptr;
  // The picture's file, loaded again after a display loss; empty for none.
  std::string fileName;

  // Binds a bare surface to pixels that the display owns.
  void bindDisplayBuffer(plat::PixelSurface* buffer);

 private:
  // After a copy: a lost surface restores itself and reloads its picture.
  int afterCopy(int result);

  bool ownsSurface_ = false;
};

// Final, so that a sprite's draws call its sheet's copies directly.
class FrameSheet final : public Surface {
 public:
  FrameSheet(DisplayDevice* display, const char* path, int frameWidth, int frameHeight,
             int frameCount);

  int frameWidth;
  int frameHeight;
  int frameCount;  // recorded only; frame indices are never checked against it
};

}  // namespace vx
