// The display on SDL: one full-screen window showing the 800 x 600 back
// buffer through a streaming texture, scaled to the monitor with black bars,
// at 60 frames per second.
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/result.h"
#include "platform/sdl/internal.h"
#include "platform/system.h"
#include "platform/video.h"

namespace plat {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kBitsPerPixel = 16;
constexpr int kFramesPerSecond = 60;
// The self-paced wait sleeps until this close to the deadline, then spins.
constexpr uint64_t kSpinMilliseconds = 2;
// Presents that claim to wait for vsync are checked over this many frames.
constexpr int kVsyncCheckFrames = 60;
// Faster than this many frames per second means vsync does not hold the
// game to 60 (it does not wait, or the monitor is faster than it says).
constexpr uint64_t kVsyncCeiling = 63;

struct Display {
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool textureReset = false;
  // The texture's pixel format; for a 32-bit one, where our 5-6-5 colours go.
  Uint32 textureFormat = SDL_PIXELFORMAT_RGB565;
  int redShift = 0;
  int greenShift = 0;
  int blueShift = 0;
  Uint32 alphaMask = 0;
  PixelSurface* primary = nullptr;
  PixelSurface* back = nullptr;

  bool vsync = false;  // the renderer's present waits for a 60 Hz refresh
  uint64_t frequency = 0;
  uint64_t deadline = 0;  // counter reading of the next self-paced present; 0 none yet
  uint64_t checkStart = 0;
  int checkFrames = 0;
};

Display display;

void destroyRendering() {
  if (display.texture != nullptr) SDL_DestroyTexture(display.texture);
  if (display.renderer != nullptr) SDL_DestroyRenderer(display.renderer);
  if (display.window != nullptr) SDL_DestroyWindow(display.window);
  display.texture = nullptr;
  display.renderer = nullptr;
  display.window = nullptr;
}

// The software renderer is slow at converting pixel formats while it scales
// (several times slower than the scaling itself), so it gets a texture in the
// window's own 32-bit format, filled by toTrueColour(). Renderers on the
// graphics card take the 5-6-5 pixels as they are.
void chooseTextureFormat() {
  display.textureFormat = SDL_PIXELFORMAT_RGB565;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(display.renderer, &info) != 0 ||
      (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    return;
  }
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(display.window);
  if (SDL_PIXELTYPE(windowFormat) != SDL_PIXELTYPE_PACKED32) return;
  SDL_PixelFormat* format = SDL_AllocFormat(windowFormat);
  if (format == nullptr) return;
  display.textureFormat = windowFormat;
  display.redShift = format->Rshift;
  display.greenShift = format->Gshift;
  display.blueShift = format->Bshift;
  display.alphaMask = format->Amask;
  SDL_FreeFormat(format);
}

// Widens the 5-6-5 back buffer into the 32-bit texture, repeating the top
// bits of each channel in the new low bits so that white stays white.
bool toTrueColour(const uint16_t* pixels) {
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(display.texture, nullptr, &target, &pitch) != 0) return false;
  for (int y = 0; y < kHeight; ++y) {
    const uint16_t* from = pixels + y * kWidth;
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target) + y * pitch);
    for (int x = 0; x < kWidth; ++x) {
      const Uint32 red = from[x] >> 11;
      const Uint32 green = (from[x] >> 5) & 0x3F;
      const Uint32 blue = from[x] & 0x1F;
      to[x] = ((red << 3 | red >> 2) << display.redShift) |
              ((green << 2 | green >> 4) << display.greenShift) |
              ((blue << 3 | blue >> 2) << display.blueShift) | display.alphaMask;
    }
  }
  SDL_UnlockTexture(display.texture);
  return true;
}

bool upload(const uint16_t* pixels) {
  if (display.textureFormat != SDL_PIXELFORMAT_RGB565) return toTrueColour(pixels);
  return SDL_UpdateTexture(display.texture, nullptr, pixels, kWidth * sizeof(uint16_t)) == 0;
}

bool createTexture() {
  display.texture = SDL_CreateTexture(display.renderer, display.textureFormat,
                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  display.textureReset = false;
  return display.texture != nullptr;
}

// True when the monitor of the window refreshes at 60 Hz, so that waiting for
// vsync gives the game its 60 frames per second.
bool refreshIsSixtyHertz(SDL_Window* window) {
  const int index = SDL_GetWindowDisplayIndex(window);
  SDL_DisplayMode mode;
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return false;
  return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

// Without a screen SDL falls back to drivers that draw into memory only. A
// game that nobody can see has no display, unless such a driver was asked for
// by name (SDL_VIDEODRIVER).
bool driverShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return false;
  for (const char* hidden : {"offscreen", "dummy", "evdev"}) {
    if (SDL_strcasecmp(driver, hidden) == 0) return true;
  }
  return false;
}

int failOpen(int result) {
  const std::string why = std::string("display: ") + SDL_GetError() + "\n";
  debugOutput(why.c_str());
  displayClose();
  return result;
}

uint64_t framePeriod() {
  return display.frequency / kFramesPerSecond;
}

// Holds the present back until 1/60 s after the previous one: sleeps until
// shortly before the deadline and spins the rest, which SDL_Delay alone is
// too coarse for. A flip that is late by more than a frame starts a new
// cadence rather than rushing the following frames.
void paceFrame() {
  const uint64_t period = framePeriod();
  const uint64_t now = SDL_GetPerformanceCounter();
  if (display.deadline == 0 || now > display.deadline + period) {
    display.deadline = now + period;
    return;
  }
  const uint64_t margin = display.frequency * kSpinMilliseconds / 1000;
  if (display.deadline > now + margin) {
    const uint64_t sleep = (display.deadline - margin - now) * 1000 / display.frequency;
    if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep));
  }
  while (SDL_GetPerformanceCounter() < display.deadline) {
  }
  display.deadline += period;
}

// Some drivers accept vsync and then do not wait (a hidden window, a busy
// compositor). When a run of presents comes clearly faster than 60 Hz, vsync
// is switched off and the clock paces the frames instead.
void checkVsync() {
  const uint64_t now = SDL_GetPerformanceCounter();
  if (display.checkFrames == 0) display.checkStart = now;
  if (++display.checkFrames <= kVsyncCheckFrames) return;
  const uint64_t elapsed = now - display.checkStart;
  display.checkFrames = 0;
  if (elapsed * kVsyncCeiling < kVsyncCheckFrames * display.frequency) {
    debugOutput("display: vsync runs faster than 60 Hz, pacing by the clock\n");
    SDL_RenderSetVSync(display.renderer, 0);
    display.vsync = false;
    display.deadline = 0;
  }
}

void presentBlack() {
  SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
  SDL_RenderClear(display.renderer);
  SDL_RenderPresent(display.renderer);
}

}  // namespace

SDL_Window* sdl::displayWindow() {
  return display.window;
}

void sdl::displayReleaseWindow() {
  destroyRendering();
}

void sdl::displayDeviceReset() {
  display.textureReset = display.renderer != nullptr;
}

int displayOpen(int width, int height, int bitsPerPixel) {
  if (width != kWidth || height != kHeight || bitsPerPixel != kBitsPerPixel) {
    return kErrInvalidMode;
  }
  displayClose();

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failOpen(kErrNoDisplay);
  display.videoStarted = true;
  if (driverShowsNothing()) {
    SDL_SetError("no screen to show the game on");
    return failOpen(kErrNoDisplay);
  }

  // Desktop full screen: the monitor keeps its own mode and the picture is
  // scaled onto it.
  display.window =
      SDL_CreateWindow(sdl::windowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                       kHeight, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN);
  if (display.window == nullptr) return failOpen(kErrNoDisplay);

  const bool sixtyHertz = refreshIsSixtyHertz(display.window);
  display.renderer = SDL_CreateRenderer(
      display.window, -1, SDL_RENDERER_ACCELERATED | (sixtyHertz ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (display.renderer == nullptr) {
    display.renderer = SDL_CreateRenderer(display.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (display.renderer == nullptr) return failOpen(kErrRenderer);
  SDL_RendererInfo info;
  display.vsync = sixtyHertz && SDL_GetRendererInfo(display.renderer, &info) == 0 &&
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  const std::string how = std::string("display: ") + SDL_GetCurrentVideoDriver() + ", " +
                          (SDL_GetRendererInfo(display.renderer, &info) == 0 ? info.name : "?") +
                          (display.vsync ? ", vsync\n" : ", paced by the clock\n");
  debugOutput(how.c_str());
  chooseTextureFormat();
  if (SDL_RenderSetLogicalSize(display.renderer, kWidth, kHeight) != 0 || !createTexture()) {
    return failOpen(kErrRenderer);
  }

  display.primary = surfaceCreate(kWidth, kHeight);
  display.back = surfaceCreate(kWidth, kHeight);
  if (display.primary == nullptr || display.back == nullptr) return failOpen(kErrOutOfMemory);

  display.frequency = SDL_GetPerformanceFrequency();
  display.deadline = 0;
  display.checkFrames = 0;

  SDL_ShowCursor(SDL_DISABLE);
  SDL_ShowWindow(display.window);
  SDL_RaiseWindow(display.window);
  presentBlack();
  sdl::windowShown();
  return kOk;
}

PixelSurface* displayPrimary() {
  return display.primary;
}

PixelSurface* displayBackBuffer() {
  return display.back;
}

int displayFlip() {
  if (display.primary == nullptr || display.back == nullptr) return kErrNoDisplay;
  if (surfaceIsLost(display.primary) || surfaceIsLost(display.back)) return kErrSurfaceLost;
  if (display.renderer == nullptr) return kErrNoWindow;
  if (display.textureReset) {
    SDL_DestroyTexture(display.texture);
    if (!createTexture()) return kErrRenderer;
  }

  // The primary holds what is on screen.
  const uint16_t* pixels = surfacePixels(display.back);
  std::memcpy(surfacePixels(display.primary), pixels, sizeof(uint16_t) * kWidth * kHeight);
  if (!upload(pixels)) return kErrRenderer;
  SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
  SDL_RenderClear(display.renderer);
  SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
  if (!display.vsync) paceFrame();
  SDL_RenderPresent(display.renderer);
  if (display.vsync) checkVsync();
  return kOk;
}

int displayRestore() {
  if (display.primary == nullptr || display.back == nullptr) return kErrNoDisplay;
  const int result = surfaceRestore(display.primary);
  if (result != kOk) return result;
  return surfaceRestore(display.back);
}

void displayClose() {
  destroyRendering();
  surfaceDestroy(display.primary);
  surfaceDestroy(display.back);
  display.primary = nullptr;
  display.back = nullptr;
  if (display.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  display.videoStarted = false;
  display.vsync = false;
}

}  // namespace plat
