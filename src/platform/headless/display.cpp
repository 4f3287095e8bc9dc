// The in-memory display: a primary surface and a back buffer that can be
// lost like real display memory, and a copy of the last frame shown.
#include <cstdio>
#include <cstring>

#include "platform/common/display_mode.h"
#include "platform/common/surface.h"
#include "platform/headless/state.h"
#include "platform/result.h"

namespace plat {

namespace {

// Writes the low 16 bits, low byte first, so 0x1234 goes out as 34 12. BMP fields are
// little-endian, and writing byte by byte keeps the file the same on any host.
void put16(std::FILE* f, uint32_t v) {
  std::fputc(v & 0xFF, f);
  std::fputc((v >> 8) & 0xFF, f);
}

void put32(std::FILE* f, uint32_t v) {
  put16(f, v & 0xFFFF);
  put16(f, v >> 16);
}

}  // namespace

int displayOpen(int width, int height, int bitsPerPixel) {
  if (width != kDisplayWidth || height != kDisplayHeight || bitsPerPixel != kDisplayBitsPerPixel) {
    return kErrInvalidMode;
  }
  headless::State& s = headless::state();
  if (s.primary != nullptr) return kOk;  // already open: keep the buffers the program holds
  s.primary = surfaceCreate(kDisplayWidth, kDisplayHeight);
  s.back = surfaceCreate(kDisplayWidth, kDisplayHeight);
  if (s.primary == nullptr || s.back == nullptr) {
    // One of the two surfaces may exist already. Closing resets both pointers, so a later open
    // starts afresh instead of taking the half-built display for an open one.
    displayClose();
    return kErrOutOfMemory;
  }
  return kOk;
}

// Null before displayOpen() and again after displayClose(), so a pointer must not be kept across a
// close.
PixelSurface* displayPrimary() {
  return headless::state().primary;
}
PixelSurface* displayBackBuffer() {
  return headless::state().back;
}

// Every failing check returns before the counters and the clock are touched: a flip that fails
// shows no frame, passes no time and sends no tick.
int displayFlip() {
  headless::State& s = headless::state();
  if (s.primary == nullptr || s.back == nullptr) return kErrNoDisplay;
  if (s.primary->lost) return kErrSurfaceLost;
  if (s.back->textLocked) return kErrBusy;
  if (s.keepShown) {
    if (s.shown == nullptr) s.shown = surfaceCreateMemory(kDisplayWidth, kDisplayHeight);
    if (s.shown == nullptr) return kErrOutOfMemory;
    const size_t bytes = s.back->pixels.size() * sizeof(uint16_t);
    std::memcpy(s.shown->pixels.data(), s.back->pixels.data(), bytes);
  }
  ++s.framesShown;
  headless::advanceClock();
  // Cleared after the clock has moved, so the first clockCounter() read after a flip reports this
  // time without adding another frame. The flag below likewise spares the next messagePending() an
  // idle tick.
  s.counterReadSinceTick = false;
  s.shownSinceIdleCheck = true;
  // Comes last because the handler may look at the backend: it finds the new frame, count and time
  // in place.
  headless::notifyTick(headless::Tick::kShown);
  return kOk;
}

int displayRestore() {
  headless::State& s = headless::state();
  if (s.primary == nullptr || s.back == nullptr) return kErrNoDisplay;
  surfaceRestore(s.primary);
  surfaceRestore(s.back);
  return kOk;
}

void displayClose() {
  headless::State& s = headless::state();
  surfaceDestroy(s.primary);
  surfaceDestroy(s.back);
  s.primary = nullptr;
  s.back = nullptr;
}

namespace headless {

// Must run before reset() overwrites the state, or the surface pointers would be lost.
// displayClose() alone leaves the shown copy, so the last frame can still be read after the
// program closes its display.
void closeDisplayState() {
  State& s = state();
  displayClose();
  surfaceDestroy(s.shown);
  s.shown = nullptr;
}

void loseDisplay() {
  surfacesMarkAllLost();
}

const PixelSurface* shownFrame() {
  return state().shown;
}

// Turning it off ends the life of any pointer taken from shownFrame(), which then returns null
// until a flip after it is turned on again.
void setKeepShownFrames(bool keep) {
  State& s = state();
  s.keepShown = keep;
  if (!keep) {
    surfaceDestroy(s.shown);
    s.shown = nullptr;
  }
}

int64_t framesShown() {
  return state().framesShown;
}

bool writeBmp(const PixelSurface* surface, const std::string& path) {
  if (surface == nullptr) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const uint32_t width = surface->width;
  const uint32_t height = surface->height;
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16,
  // while 800 needs exactly 2400.
  const uint32_t rowBytes = (width * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * height;
  std::fputc('B', f);
  std::fputc('M', f);
  // The pixels start after 54 bytes of headers: 14 for the file and 40 for the image.
  put32(f, 54 + imageBytes);
  put32(f, 0);
  put32(f, 54);
  put32(f, 40);
  put32(f, width);
  put32(f, height);  // positive: rows bottom-up
  put16(f, 1);
  put16(f, 24);
  put32(f, 0);
  put32(f, imageBytes);
  put32(f, 2835);  // 72 dots per inch
  put32(f, 2835);
  put32(f, 0);
  put32(f, 0);
  std::vector<uint8_t> row(rowBytes, 0);
  for (uint32_t y = height; y-- > 0;) {
    const uint16_t* src = surface->pixels.data() + static_cast<size_t>(y) * width;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = src[x];
      const uint32_t r = p >> 11;
      const uint32_t g = (p >> 5) & 0x3F;
      const uint32_t b = p & 0x1F;
      // Bytes go out blue, green, red. Repeating the top bits in the low ones makes full intensity
      // reach 255: 31 gives 248 | 7, and 16 gives 132.
      row[x * 3] = static_cast<uint8_t>((b << 3) | (b >> 2));
      row[x * 3 + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
      row[x * 3 + 2] = static_cast<uint8_t>((r << 3) | (r >> 2));
    }
    std::fwrite(row.data(), 1, rowBytes, f);
  }
  const bool ok = !std::ferror(f);
  // fclose() stands first so that the file is closed even after a write error; it can also report
  // a failure of the last buffered bytes.
  return std::fclose(f) == 0 && ok;
}

}  // namespace headless

}  // namespace plat
