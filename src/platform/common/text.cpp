// Plain text lines drawn onto 5-6-5 surfaces. The backend renders a line
// into an alpha mask; masks are kept in a small cache, since the menus draw
// the same few lines every frame.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/common/backend.h"
#include "platform/common/surface.h"
#include "platform/result.h"

namespace plat {

namespace {

constexpr size_t kCacheSize = 16;

struct RenderedLine {
  std::string text;
  TextMask mask;
  uint64_t lastUse = 0;  // 0: the slot is empty
};

struct TextCache {
  std::array<RenderedLine, kCacheSize> lines;
  uint64_t useCounter = 0;
};

TextCache& cache() {
  static auto* c = new TextCache;  // never destroyed: text may be drawn until exit
  return *c;
}

// The alpha mask of `text`, from the cache or freshly rendered; nullptr when
// it cannot be rendered.
const TextMask* renderLine(const char* text) {
  TextCache& c = cache();
  ++c.useCounter;
  for (RenderedLine& line : c.lines) {
    if (line.lastUse != 0 && line.text == text) {
      line.lastUse = c.useCounter;
      return &line.mask;
    }
  }
  TextMask mask;
  if (!renderTextMask(text, &mask)) return nullptr;
  if (mask.alpha.size() != static_cast<size_t>(mask.width) * mask.height) return nullptr;
  // Replace the least recently used line.
  RenderedLine* slot = &c.lines[0];
  for (RenderedLine& line : c.lines) {
    if (line.lastUse < slot->lastUse) slot = &line;
  }
  slot->text = text;
  slot->mask = std::move(mask);
  slot->lastUse = c.useCounter;
  return &slot->mask;
}

// Blends one 8-bit channel value over another with coverage `a`.
inline uint32_t blend(uint32_t over, uint32_t under, uint32_t a) {
  return (over * a + under * (255 - a) + 127) / 255;
}

}  // namespace

int textBegin(PixelSurface* target) {
  if (target == nullptr) return kErrNoSurface;
  if (target->lost) return kErrSurfaceLost;
  if (target->textLocked) return kErrBusy;
  target->textLocked = true;
  return kOk;
}

int textEnd(PixelSurface* target) {
  if (target == nullptr) return kErrNoSurface;
  if (!target->textLocked) return kErrGeneric;
  target->textLocked = false;
  return kOk;
}

void textDraw(PixelSurface* target, int x, int y, uint32_t colour, const char* text) {
  if (target == nullptr || !target->textLocked || target->lost) return;
  if (text == nullptr || text[0] == '\0') return;
  const TextMask* line = renderLine(text);
  if (line == nullptr) return;

  const uint32_t red = colour & 0xFF;
  const uint32_t green = (colour >> 8) & 0xFF;
  const uint32_t blue = (colour >> 16) & 0xFF;
  // Cut at the surface's edges (64-bit: x and y may be anywhere).
  const int64_t x0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t y0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
  const int64_t x1 = std::min<int64_t>(line->width, static_cast<int64_t>(target->width) - x);
  const int64_t y1 = std::min<int64_t>(line->height, static_cast<int64_t>(target->height) - y);
  for (int64_t ly = y0; ly < y1; ++ly) {
    const uint8_t* coverage = line->alpha.data() + ly * line->width;
    uint16_t* row = target->pixels.data() + (y + ly) * target->width;
    for (int64_t lx = x0; lx < x1; ++lx) {
      const uint32_t a = coverage[lx];
      if (a == 0) continue;
      uint16_t& pixel = row[x + lx];
      const uint32_t p = pixel;
      // Widen the 5-6-5 pixel by bit replication, blend, truncate back.
      const uint32_t r5 = p >> 11;
      const uint32_t g6 = (p >> 5) & 0x3F;
      const uint32_t b5 = p & 0x1F;
      const uint32_t r = blend(red, (r5 << 3) | (r5 >> 2), a);
      const uint32_t g = blend(green, (g6 << 2) | (g6 >> 4), a);
      const uint32_t b = blend(blue, (b5 << 3) | (b5 >> 2), a);
      pixel = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    }
  }
}

}  // namespace plat
