// The display on SDL: one window, desktop full screen or a resizable window,
// showing the 800 x 600 back buffer through a streaming texture at 60 frames
// per second. The picture is scaled sharply: nearest neighbour to the largest
// whole multiple that fits, then smoothed onto the final 4:3 rectangle with
// black bars around it.
#include <initializer_list>
#include <string>

#include "platform/common/display_buffers.h"
#include "platform/common/display_mode.h"
#include "platform/common/display_settings.h"
#include "platform/common/frame_pacer.h"
#include "platform/common/scaling.h"
#include "platform/result.h"
#include "platform/sdl/internal.h"
#include "platform/system.h"
#include "platform/video.h"

#if defined(VORLANX_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#endif

namespace plat {
namespace {

// The self-paced wait sleeps until this close to the deadline, then spins.
constexpr uint64_t kSpinMicroseconds = 2000;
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
  // The nearest-neighbour pass draws into this texture of a whole multiple of
  // the picture; nullptr when the renderer has no render targets (the picture
  // is then stretched straight onto the window).
  bool targets = false;
  SDL_Texture* sharp = nullptr;
  int sharpFactor = 0;
  // The texture's pixel format; for a 32-bit one, where our 5-6-5 colours go.
  Uint32 textureFormat = SDL_PIXELFORMAT_RGB565;
  int redShift = 0;
  int greenShift = 0;
  int blueShift = 0;
  Uint32 alphaMask = 0;
  DisplayBuffers buffers;

  bool vsync = false;  // the renderer's present waits for a 60 Hz refresh
  uint64_t frequency = 0;
  FramePacer pacer;  // presents without vsync
  uint64_t checkStart = 0;
  int checkFrames = 0;
};

Display display;

void destroyRendering() {
  if (display.sharp != nullptr) SDL_DestroyTexture(display.sharp);
  display.sharp = nullptr;
  display.sharpFactor = 0;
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

// Widens the 5-6-5 back buffer into the 32-bit texture.
bool toTrueColour(const uint16_t* pixels) {
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(display.texture, nullptr, &target, &pitch) != 0) return false;
  for (int y = 0; y < kDisplayHeight; ++y) {
    const uint16_t* from = pixels + y * kDisplayWidth;
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target) + y * pitch);
    for (int x = 0; x < kDisplayWidth; ++x) {
      const TrueColour colour = widenPixel(from[x]);
      to[x] = colour.red << display.redShift | colour.green << display.greenShift |
              colour.blue << display.blueShift | display.alphaMask;
    }
  }
  SDL_UnlockTexture(display.texture);
  return true;
}

bool upload(const uint16_t* pixels) {
  if (display.textureFormat != SDL_PIXELFORMAT_RGB565) return toTrueColour(pixels);
  return SDL_UpdateTexture(display.texture, nullptr, pixels, kDisplayWidth * sizeof(uint16_t)) == 0;
}

bool createTexture() {
  display.texture = SDL_CreateTexture(display.renderer, display.textureFormat,
                                      SDL_TEXTUREACCESS_STREAMING, kDisplayWidth, kDisplayHeight);
  display.textureReset = false;
  if (display.texture == nullptr) return false;
  SDL_SetTextureScaleMode(display.texture, SDL_ScaleModeNearest);
  return true;
}

// The texture of the nearest-neighbour pass for `factor`, made anew when the
// factor changes (the window was resized or moved to another monitor).
// nullptr when it cannot be made: the picture is then stretched in one pass.
SDL_Texture* sharpTexture(int factor) {
  if (!display.targets) return nullptr;
  if (display.sharp != nullptr && display.sharpFactor == factor) return display.sharp;
  if (display.sharp != nullptr) SDL_DestroyTexture(display.sharp);
  display.sharpFactor = factor;
  // The software renderer draws fastest into its window's own format.
  const Uint32 format = SDL_PIXELTYPE(display.textureFormat) == SDL_PIXELTYPE_PACKED32
                            ? display.textureFormat
                            : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  display.sharp = SDL_CreateTexture(display.renderer, format, SDL_TEXTUREACCESS_TARGET,
                                    kDisplayWidth * factor, kDisplayHeight * factor);
  if (display.sharp == nullptr) {
    debugOutput("display: no render target, the picture is stretched in one pass\n");
    display.targets = false;
    return nullptr;
  }
  SDL_SetTextureScaleMode(display.sharp, SDL_ScaleModeLinear);
  return display.sharp;
}

// Presents in a row whose window size SDL has wrong before it is corrected.
// A window manager carrying out a switch has long answered by then.
constexpr int kStaleSizePresents = 15;
int staleSizePresents = 0;

// Keeps SDL's idea of the window's size true to the window on the screen.
// SDL takes a switch to full screen as done and draws for a window as large
// as the monitor; without a window manager (a kiosk, a bare X session)
// nobody carries the switch out and the window keeps its size, so the
// picture would land off to one side and partly outside it. When the X
// server reports another size for a while, SDL is told that size as a window
// manager would tell it, and the picture is scaled to the real window.
void followRealWindowSize() {
#if defined(VORLANX_X11) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(display.window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return;
  XWindowAttributes real;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &real) == 0) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(display.window, &width, &height);
  if (real.width == width && real.height == height) {
    staleSizePresents = 0;
    return;
  }
  if (++staleSizePresents < kStaleSizePresents) return;
  staleSizePresents = 0;
  XEvent notice{};
  notice.xconfigure.type = ConfigureNotify;
  notice.xconfigure.display = info.info.x11.display;
  notice.xconfigure.event = info.info.x11.window;
  notice.xconfigure.window = info.info.x11.window;
  notice.xconfigure.x = real.x;
  notice.xconfigure.y = real.y;
  notice.xconfigure.width = real.width;
  notice.xconfigure.height = real.height;
  XSendEvent(info.info.x11.display, info.info.x11.window, False, StructureNotifyMask, &notice);
  XFlush(info.info.x11.display);
#endif
}

// Draws the uploaded picture onto the renderer's whole output.
void drawPicture() {
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_SetRenderTarget(display.renderer, nullptr);
  SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
  SDL_RenderClear(display.renderer);
  // The drawable size in real pixels, larger than the window's on HiDPI.
  if (SDL_GetRendererOutputSize(display.renderer, &outputWidth, &outputHeight) != 0) return;
  const PictureScaling scaling =
      pictureScaling(kDisplayWidth, kDisplayHeight, outputWidth, outputHeight);
  if (scaling.width <= 0 || scaling.height <= 0) return;
  const SDL_Rect to{scaling.x, scaling.y, scaling.width, scaling.height};
  SDL_Texture* sharp = sharpTexture(scaling.factor);
  if (sharp != nullptr && SDL_SetRenderTarget(display.renderer, sharp) == 0) {
    SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
    SDL_SetRenderTarget(display.renderer, nullptr);
    SDL_RenderCopy(display.renderer, sharp, nullptr, &to);
    return;
  }
  SDL_SetRenderTarget(display.renderer, nullptr);
  SDL_RenderCopy(display.renderer, display.texture, nullptr, &to);
}

// The game's icon, drawn here so that no file is needed: the player's ship
// on black, in the ship's hull and cockpit colours.
void setWindowIcon(SDL_Window* window) {
  constexpr int kSide = 64;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 8, 10, 24, 255));
  const auto fill = [&](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    const SDL_Rect area{x, y, w, h};
    SDL_FillRect(icon, &area, SDL_MapRGBA(icon->format, r, g, b, 255));
  };
  // A few stars.
  for (const SDL_Point star : {SDL_Point{9, 8}, SDL_Point{50, 6}, SDL_Point{20, 22},
                               SDL_Point{55, 26}, SDL_Point{6, 34}, SDL_Point{42, 15}}) {
    fill(star.x, star.y, 2, 2, 200, 210, 240);
  }
  // The hull widens towards its base, row by row.
  for (int row = 0; row < 22; ++row) {
    const int half = 6 + row;
    fill(32 - half, 36 + row, 2 * half, 1, 162, 176, 206);
    fill(32 - half, 36 + row, 2, 1, 232, 238, 250);
    fill(32 + half - 2, 36 + row, 2, 1, 92, 104, 146);
  }
  fill(4, 54, 56, 4, 92, 104, 146);
  fill(28, 14, 8, 24, 232, 238, 250);  // the cannon
  fill(29, 10, 6, 4, 255, 146, 44);    // its muzzle
  fill(26, 40, 12, 8, 70, 224, 255);   // the cockpit
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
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

// Holds the present back until 1/60 s after the previous one (SDL_Delay
// alone is too coarse for it).
void paceFrame() {
  display.pacer.pace([] { return SDL_GetPerformanceCounter(); },
                     [](uint64_t microseconds) {
                       if (microseconds >= 1000)
                         SDL_Delay(static_cast<Uint32>(microseconds / 1000));
                     },
                     [] {});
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
    display.pacer.restart();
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
  if (width != kDisplayWidth || height != kDisplayHeight || bitsPerPixel != kDisplayBitsPerPixel) {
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

  // Desktop full screen (the monitor keeps its own mode and the picture is
  // scaled onto it) or a resizable window, as chosen in an earlier run.
  const DisplaySettings settings = loadDisplaySettings(displaySettingsPath().c_str());
  const Uint32 flags =
      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
      (settings.fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  display.window =
      SDL_CreateWindow(sdl::windowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.windowWidth, settings.windowHeight, flags);
  if (display.window == nullptr) return failOpen(kErrNoDisplay);
  SDL_SetWindowMinimumSize(display.window, kMinWindowWidth, kMinWindowHeight);
  setWindowIcon(display.window);

  const bool sixtyHertz = refreshIsSixtyHertz(display.window);
  display.renderer = SDL_CreateRenderer(
      display.window, -1, SDL_RENDERER_ACCELERATED | (sixtyHertz ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (display.renderer == nullptr) {
    display.renderer = SDL_CreateRenderer(display.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (display.renderer == nullptr) return failOpen(kErrRenderer);
  SDL_RendererInfo info;
  display.targets = SDL_RenderTargetSupported(display.renderer) == SDL_TRUE;
  display.vsync = sixtyHertz && SDL_GetRendererInfo(display.renderer, &info) == 0 &&
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  const std::string how = std::string("display: ") + SDL_GetCurrentVideoDriver() + ", " +
                          (SDL_GetRendererInfo(display.renderer, &info) == 0 ? info.name : "?") +
                          (display.vsync ? ", vsync\n" : ", paced by the clock\n");
  debugOutput(how.c_str());
  chooseTextureFormat();
  if (!createTexture()) return failOpen(kErrRenderer);

  if (!display.buffers.make()) return failOpen(kErrOutOfMemory);

  display.frequency = SDL_GetPerformanceFrequency();
  display.pacer.start(display.frequency, kDisplayFramesPerSecond, kSpinMicroseconds);
  display.checkFrames = 0;

  SDL_ShowCursor(SDL_DISABLE);
  SDL_ShowWindow(display.window);
  SDL_RaiseWindow(display.window);
  presentBlack();
  sdl::windowShown();
  return kOk;
}

PixelSurface* displayPrimary() {
  return display.buffers.primary;
}

PixelSurface* displayBackBuffer() {
  return display.buffers.back;
}

int displayFlip() {
  if (const int result = display.buffers.readyToShow(); result != kOk) return result;
  if (display.renderer == nullptr) return kErrNoWindow;
  if (display.textureReset) {
    SDL_DestroyTexture(display.texture);
    if (display.sharp != nullptr) SDL_DestroyTexture(display.sharp);
    display.sharp = nullptr;
    display.sharpFactor = 0;
    if (!createTexture()) return kErrRenderer;
  }

  if (!upload(display.buffers.show())) return kErrRenderer;
  followRealWindowSize();
  drawPicture();
  if (!display.vsync) paceFrame();
  SDL_RenderPresent(display.renderer);
  if (display.vsync) checkVsync();
  return kOk;
}

int displayRestore() {
  return display.buffers.restore();
}

void displayClose() {
  destroyRendering();
  display.buffers.release();
  if (display.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  display.videoStarted = false;
  display.vsync = false;
}

}  // namespace plat
