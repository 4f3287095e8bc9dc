// The one display mode every backend offers: the game's fixed picture.
#pragma once

namespace plat {

// displayOpen accepts this mode alone; the back buffer and the primary
// surface have its size.
constexpr int kDisplayWidth = 800;
constexpr int kDisplayHeight = 600;
constexpr int kDisplayBitsPerPixel = 16;

// The frames a second the display is paced at.
constexpr int kDisplayFramesPerSecond = 60;

}  // namespace plat
