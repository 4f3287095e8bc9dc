// Text lines rendered by the browser's text renderer, with the game's face
// shipped in the page's package (never a font from the network).
#include "platform/common/backend.h"
#include "platform/web/web.h"

namespace plat {

bool renderTextMask(const char* text, TextMask* out) {
  int width = 0;
  int height = 0;
  if (vxTextRender(text, &width, &height) == 0 || width <= 0 || height <= 0) return false;
  out->width = width;
  out->height = height;
  out->alpha.resize(static_cast<size_t>(width) * height);
  vxTextTake(out->alpha.data());
  return true;
}

}  // namespace plat
