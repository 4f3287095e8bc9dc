// Text lines rendered with SDL_ttf from the TrueType face the build names.
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/common/backend.h"

namespace plat {

namespace {

// 12 pixels to the em: the size of a classic bold system font ("Version 1.0"
// comes out 76 pixels wide).
constexpr int kFontPixels = 12;

// Opens the face on first use. Without it text draws nothing.
TTF_Font* font() {
  static bool tried = false;
  static TTF_Font* face = nullptr;  // never closed: text may be drawn until exit
  if (!tried) {
    tried = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    face = TTF_OpenFont(VORLANX_FONT_FILE, kFontPixels);
  }
  return face;
}

}  // namespace

bool renderTextMask(const char* text, TextMask* out) {
  TTF_Font* face = font();
  if (face == nullptr) return false;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return false;
  out->width = argb->w;
  out->height = argb->h;
  out->alpha.assign(static_cast<size_t>(argb->w) * argb->h, 0);
  if (SDL_LockSurface(argb) == 0) {
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        out->alpha[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
      }
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace plat
