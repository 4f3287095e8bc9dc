// The one display mode every backend offers: the game's fixed picture.
#pragma once

#include <cstdint>

namespace plat {

// displayOpen accepts this mode alone; the back buffer and the primary
// surface have its size.
constexpr int kDisplayWidth = 800;
constexpr int kDisplayHeight = 600;
constexpr int kDisplayBitsPerPixel = 16;

// The frames a second the display is paced at.
constexpr int kDisplayFramesPerSecond = 60;

// A pixel of the back buffer with 8 bits a channel.
struct TrueColour {
  uint32_t red, green, blue;
};

// Widens a 5-6-5 pixel, repeating the top bits of each channel in the new
// low bits so that white stays white.
inline TrueColour widenPixel(uint16_t pixel) {
  const uint32_t red = pixel >> 11;
  const uint32_t green = (pixel >> 5) & 0x3F;
  const uint32_t blue = pixel & 0x1F;
  return {red << 3 | red >> 2, green << 2 | green >> 4, blue << 3 | blue >> 2};
}

}  // namespace plat
