// The display on Win32: the 800 x 600 back buffer widened to 32 bits and
// drawn by GDI into the window, scaled sharply (nearest neighbour to the
// largest whole multiple that fits, then smoothed onto the final 4:3
// rectangle, with black bars around it). Frames are paced to 60 a second by
// the game's own clock: a high-resolution waitable timer sleeps until just
// before each frame is due, whatever the monitor's refresh.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/display_buffers.h"
#include "platform/common/display_mode.h"
#include "platform/common/frame_pacer.h"
#include "platform/common/scaling.h"
#include "platform/result.h"
#include "platform/system.h"
#include "platform/video.h"
#include "platform/win32/internal.h"

// After windows.h (internal.h).
#include <mmsystem.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace plat {
namespace {

// The timer wakes this long before a frame is due; the rest is spun.
constexpr uint64_t kSpinMicroseconds = 1000;

// A 32-bit picture GDI can draw from, in a memory device context.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;

  bool make(int w, int h) {
    release();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap =
        dc != nullptr ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bitmap == nullptr || bits == nullptr) {
      release();
      return false;
    }
    previous = SelectObject(dc, bitmap);
    pixels = static_cast<uint32_t*>(bits);
    width = w;
    height = h;
    return true;
  }
  void release() {
    if (dc != nullptr && previous != nullptr) SelectObject(dc, previous);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (dc != nullptr) DeleteDC(dc);
    *this = Canvas{};
  }
};

struct Display {
  bool open = false;
  DisplayBuffers buffers;
  Canvas picture;  // the frame, 800 x 600
  Canvas sharp;    // the nearest-neighbour pass, a whole multiple of the frame
  int sharpFactor = 0;
  LARGE_INTEGER frequency{};
  FramePacer pacer;
  HANDLE timer = nullptr;
  bool coarseTimer = false;  // no high-resolution timer: timeBeginPeriod(1) instead
  int64_t rateStart = 0;     // counter reading at the first frame of a rate report
  int rateFrames = 0;
};

Display display;

int64_t now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

// Widens the 5-6-5 pixels into the picture.
void widenFrame(const uint16_t* pixels) {
  uint32_t* to = display.picture.pixels;
  for (int i = 0; i < kDisplayWidth * kDisplayHeight; ++i) {
    const TrueColour colour = widenPixel(pixels[i]);
    to[i] = colour.red << 16 | colour.green << 8 | colour.blue;
  }
}

// Fills the parts of the client area around `inside` with black.
void drawBars(HDC dc, const RECT& client, const RECT& inside) {
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT bars[] = {{client.left, client.top, client.right, inside.top},
                       {client.left, inside.bottom, client.right, client.bottom},
                       {client.left, inside.top, inside.left, inside.bottom},
                       {inside.right, inside.top, client.right, inside.bottom}};
  for (const RECT& bar : bars) {
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
  }
}

// Draws the picture onto the whole client area of the window.
void drawPicture(HDC dc) {
  RECT client;
  if (GetClientRect(win::window(), &client) == 0) return;
  const PictureScaling scaling =
      pictureScaling(kDisplayWidth, kDisplayHeight, client.right, client.bottom);
  if (scaling.width <= 0 || scaling.height <= 0) return;
  const RECT inside{scaling.x, scaling.y, scaling.x + scaling.width, scaling.y + scaling.height};
  drawBars(dc, client, inside);
  const int sharpWidth = kDisplayWidth * scaling.factor;
  const int sharpHeight = kDisplayHeight * scaling.factor;
  if (scaling.width == sharpWidth && scaling.height == sharpHeight) {
    // A whole multiple: the nearest-neighbour pass is the final picture.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, inside.left, inside.top, sharpWidth, sharpHeight, display.picture.dc, 0, 0,
               kDisplayWidth, kDisplayHeight, SRCCOPY);
    return;
  }
  HDC source = display.picture.dc;
  if (scaling.factor > 1) {
    if (display.sharpFactor != scaling.factor && display.sharp.make(sharpWidth, sharpHeight)) {
      display.sharpFactor = scaling.factor;
    }
    if (display.sharpFactor == scaling.factor) {
      SetStretchBltMode(display.sharp.dc, COLORONCOLOR);
      StretchBlt(display.sharp.dc, 0, 0, sharpWidth, sharpHeight, display.picture.dc, 0, 0,
                 kDisplayWidth, kDisplayHeight, SRCCOPY);
      source = display.sharp.dc;
    } else {
      display.sharpFactor = 0;
    }
  }
  const int sourceWidth = source == display.picture.dc ? kDisplayWidth : sharpWidth;
  const int sourceHeight = source == display.picture.dc ? kDisplayHeight : sharpHeight;
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, inside.left, inside.top, scaling.width, scaling.height, source, 0, 0, sourceWidth,
             sourceHeight, SRCCOPY);
}

// Sleeps on the timer for about `microseconds`.
void sleepFor(uint64_t microseconds) {
  if (microseconds <= 0) return;
  if (display.timer != nullptr) {
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(microseconds) * 10;  // relative, in 100 ns units
    if (SetWaitableTimer(display.timer, &due, 0, nullptr, nullptr, FALSE) != 0) {
      WaitForSingleObject(display.timer, INFINITE);
      return;
    }
  }
  Sleep(static_cast<DWORD>(microseconds / 1000));
}

// Holds the frame back until 1/60 s after the previous one.
void paceFrame() {
  display.pacer.pace([] { return static_cast<uint64_t>(now()); }, sleepFor,
                     [] { YieldProcessor(); });
}

// For developers (VORLANX_DEBUG): the frames shown a second, every 300 frames.
void reportRate() {
  constexpr int kReportFrames = 300;
  const int64_t t = now();
  if (display.rateFrames == 0) display.rateStart = t;
  if (++display.rateFrames <= kReportFrames) return;
  const double seconds =
      static_cast<double>(t - display.rateStart) / static_cast<double>(display.frequency.QuadPart);
  char line[80];
  std::snprintf(line, sizeof line, "display: %.2f frames a second\n", kReportFrames / seconds);
  debugOutput(line);
  display.rateFrames = 0;
}

void releaseTimer() {
  if (display.timer != nullptr) CloseHandle(display.timer);
  display.timer = nullptr;
  if (display.coarseTimer) timeEndPeriod(1);
  display.coarseTimer = false;
}

}  // namespace

bool win::displayIsOpen() {
  return display.open;
}

void win::displayRepaint(HDC dc) {
  if (!display.open) {
    RECT client;
    GetClientRect(win::window(), &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  drawPicture(dc);
}

int displayOpen(int width, int height, int bitsPerPixel) {
  if (width != kDisplayWidth || height != kDisplayHeight || bitsPerPixel != kDisplayBitsPerPixel) {
    return kErrInvalidMode;
  }
  displayClose();
  if (!win::windowOpen()) return kErrNoDisplay;
  if (!display.picture.make(kDisplayWidth, kDisplayHeight)) return kErrRenderer;
  std::memset(display.picture.pixels, 0, sizeof(uint32_t) * kDisplayWidth * kDisplayHeight);
  if (!display.buffers.make()) {
    displayClose();
    return kErrOutOfMemory;
  }
  QueryPerformanceFrequency(&display.frequency);
  display.pacer.start(static_cast<uint64_t>(display.frequency.QuadPart), kDisplayFramesPerSecond,
                      kSpinMicroseconds);
  display.timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                         TIMER_ALL_ACCESS);
  if (display.timer == nullptr) {
    // Before Windows 10 1803 timers have no such mode; a finer system tick
    // keeps Sleep close to what it is asked for.
    display.coarseTimer = timeBeginPeriod(1) == TIMERR_NOERROR;
  }
  debugOutput(display.timer != nullptr ? "display: GDI, paced by a high-resolution timer\n"
                                       : "display: GDI, paced by Sleep at 1 ms\n");
  display.rateFrames = 0;
  display.open = true;
  win::windowShown();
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
  HWND window = win::window();
  if (window == nullptr) return kErrNoWindow;
  widenFrame(display.buffers.show());
  paceFrame();
  HDC dc = GetDC(window);
  if (dc == nullptr) return kErrRenderer;
  drawPicture(dc);
  ReleaseDC(window, dc);
  GdiFlush();
  reportRate();
  return kOk;
}

int displayRestore() {
  return display.buffers.restore();
}

void displayClose() {
  display.open = false;
  display.buffers.release();
  display.picture.release();
  display.sharp.release();
  display.sharpFactor = 0;
  releaseTimer();
}

}  // namespace plat
