// The text face's lines come out alike on every system the game builds for:
// as wide as the screens are laid out for, with the ink on the same rows.
// The figures are those of the desktop's renderer (FreeType through SDL_ttf).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/common/backend.h"

namespace {

TEST(TextMaskTest, LinesAreAsWideAndSitAsHighAsOnTheDesktop) {
  const struct {
    const char* text;
    int width;
    int firstInkRow, lastInkRow;
  } kLines[] = {{"Version 1.0", 76, 2, 11},
                {"W", 13, 3, 11},
                {"Published by", 89, 2, 14},
                {"iiiiii", 24, 2, 11}};
  for (const auto& line : kLines) {
    SCOPED_TRACE(line.text);
    plat::TextMask mask;
    ASSERT_TRUE(plat::renderTextMask(line.text, &mask));
    EXPECT_EQ(mask.width, line.width);
    int first = mask.height;
    int last = -1;
    for (int y = 0; y < mask.height; ++y) {
      for (int x = 0; x < mask.width; ++x) {
        if (mask.alpha[static_cast<size_t>(y) * mask.width + x] != 0) {
          first = std::min(first, y);
          last = std::max(last, y);
        }
      }
    }
    EXPECT_EQ(first, line.firstInkRow);
    EXPECT_EQ(last, line.lastInkRow);
  }
}

}  // namespace
