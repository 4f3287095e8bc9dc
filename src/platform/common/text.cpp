// Plain text lines drawn with a TrueType face onto 5-6-5 surfaces. Lines are
// rendered once into an alpha mask and kept in a small cache, since the menus
// draw the same few lines every frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/common/surface.h"
#include "platform/result.h"

namespace plat {

namespace {

// 12 pixels to the em: the size of a classic bold system font ("Version 1.0"
// comes out 76 pixels wide).
constexpr int kFontPixels = 12;
constexpr size_t kCacheSize = 16;

struct RenderedLine {
  std::string text;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // coverage of each pixel, 0 .. 255
  uint64_t lastUse = 0;        // 0: the slot is empty
};

struct TextState {
  bool tried = false;
  TTF_Font* font = nullptr;
  std::array<RenderedLine, kCacheSize> cache;
  uint64_t useCounter = 0;
};

TextState& state() {
  static auto* s = new TextState;  // never destroyed: text may be drawn until exit
  return *s;
}

// Opens the face on first use. Without it text draws nothing.
TTF_Font* font() {
  TextState& s = state();
  if (!s.tried) {
    s.tried = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    s.font = TTF_OpenFont(VORLANX_FONT_FILE, kFontPixels);
  }
  return s.font;
}

// The alpha mask of `text`, from the cache or freshly rendered; nullptr when
// it cannot be rendered.
const RenderedLine* renderLine(const char* text) {
  TTF_Font* face = font();
  if (face == nullptr) return nullptr;
  TextState& s = state();
  ++s.useCounter;
  for (RenderedLine& line : s.cache) {
    if (line.lastUse != 0 && line.text == text) {
      line.lastUse = s.useCounter;
      return &line;
    }
  }

  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return nullptr;

  // Replace the least recently used line.
  RenderedLine* slot = &s.cache[0];
  for (RenderedLine& line : s.cache) {
    if (line.lastUse < slot->lastUse) slot = &line;
  }
  slot->text = text;
  slot->width = argb->w;
  slot->height = argb->h;
  slot->alpha.assign(static_cast<size_t>(argb->w) * argb->h, 0);
  slot->lastUse = s.useCounter;
  if (SDL_LockSurface(argb) == 0) {
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        slot->alpha[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
      }
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return slot;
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
  const RenderedLine* line = renderLine(text);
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
