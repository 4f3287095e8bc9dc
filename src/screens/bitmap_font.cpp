#include "screens/bitmap_font.h"

#include <cstdio>
#include <cstring>

#include "catalogue/picture_catalogue.h"
#include "shell/startup.h"

namespace vx {

namespace {

constexpr int kLargeAdvance = 24;
constexpr int kSmallAdvance = 7;
constexpr int kFirstSecondSheetGlyph = 33;  // "X": the large font's second sheet starts here

// Centred lines are cut off above this line so they fade in under the header.
constexpr plat::Rect kCentredClip{0, 180, 800, 600};

enum class Draw { kKeyed, kClipped, kCentred };

void drawGlyph(Sprite* font, int frame, int x, int y, Draw how) {
  if (font == nullptr) return;
  font->setPosition(x, y);
  font->setFrame(frame);
  Surface* target = displayDevice.backBuffer();
  switch (how) {
    case Draw::kKeyed:
      font->drawKeyed(target);
      break;
    case Draw::kClipped:
      font->drawClipped(target, kScreenRect);
      break;
    case Draw::kCentred:
      font->drawClipped(target, kCentredClip);
      break;
  }
}

// The large font is split over two sheets: "X", "Y", "Z" and space are the
// first four frames of the second.
void drawLargeGlyph(int code, int x, int y, Draw how) {
  if (code < kFirstSecondSheetGlyph) {
    drawGlyph(largeFont, code, x, y, how);
  } else {
    drawGlyph(largeFont2, code - kFirstSecondSheetGlyph, x, y, how);
  }
}

}  // namespace

int glyphCode(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c == ' ') return 36;
  return 0;
}

void drawBitmapNumber(int x, int y, int value, int style) {
  char digits[100] = {};
  std::snprintf(digits, sizeof digits, "%d", value);
  for (const char* c = digits; *c != '\0'; ++c) {
    const int code = glyphCode(*c);
    if (style == 1) {
      drawLargeGlyph(code, x, y, Draw::kKeyed);
      x += kLargeAdvance;
    } else {
      drawGlyph(smallFont, code, x, y, Draw::kKeyed);
      x += kSmallAdvance;
    }
  }
}

void drawBitmapText(int x, int y, const char* text, int style) {
  if (text == nullptr) return;
  const int length = static_cast<int>(std::strlen(text));
  const int centredStart = (800 - kLargeAdvance * length) / 2;
  int offset = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const int code = glyphCode(*c);
    if (style == 1 && x == CENTRED_X) {
      drawLargeGlyph(code, offset + centredStart, y, Draw::kCentred);
      offset += kLargeAdvance;
    } else if (style == 1) {
      drawLargeGlyph(code, x, y, Draw::kClipped);
      x += kLargeAdvance;
    } else {
      drawGlyph(smallFont, code, x, y, style == 0 ? Draw::kClipped : Draw::kKeyed);
      x += kSmallAdvance;
    }
  }
}

}  // namespace vx
