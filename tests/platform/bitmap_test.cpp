// BMP loading: every depth gives the same 5-6-5 pixels, damaged files give
// nullptr.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/result.h"
#include "platform/video.h"

namespace {

// Builds small BMP files byte by byte, loads them through the platform's bitmap loaders and
// compares the pixels with hand-computed 5-6-5 values. encode turns kImage into file bytes, and
// writeFile stores them in the test folder and returns the path that a test hands to the loader.
// kExpected restates kImage in 5-6-5, so the two tables have to change together. The damaged-file
// cases patch encoded bytes at fixed header offsets, so they also depend on the order in which
// encode writes its fields.
struct Rgb {
  uint8_t r, g, b;
};

// A 3 x 2 picture: an odd width needs row padding in every depth.
const Rgb kImage[2][3] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
    {{7, 3, 7}, {200, 100, 50}, {255, 255, 255}},  // (7, 3, 7) is too dark for 5-6-5
};
// Conversion drops the low bits instead of rounding: (200, 100, 50) becomes 200 >> 3 = 25, 100 >>
// 2 = 25, 50 >> 3 = 6. Rounding would turn the 7 in (7, 3, 7) into 1, so that pixel tells the two
// apart.
const uint16_t kExpected[2][3] = {
    {0xF800, 0x07E0, 0x001F},
    {0x0000, (25 << 11) | (25 << 5) | 6, 0xFFFF},
};

// Appends the low `bytes` bytes of v, lowest first, as BMP headers need: put(out, 0x1234, 2) adds
// 0x34, 0x12.
void put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A BMP of kImage at 8 (palette), 24 or 32 bits, stored bottom-up or top-down.
std::vector<uint8_t> encode(int bits, bool topDown) {
  const int w = 3, h = 2;
  const int paletteEntries = bits == 8 ? 6 : 0;
  // Rows are padded to a multiple of four bytes: 3 data bytes become 4 at 8 bits, 9 become 12 at
  // 24 bits, and 12 stay 12 at 32 bits.
  const int rowBytes = (w * bits / 8 + 3) & ~3;
  // Pixels start after the 14-byte file header, the 40-byte info header and the palette: at 54
  // without a palette, at 78 with six entries.
  const int offset = 14 + 40 + 4 * paletteEntries;
  std::vector<uint8_t> out = {'B', 'M'};
  put(out, offset + rowBytes * h, 4);
  put(out, 0, 4);
  put(out, offset, 4);
  put(out, 40, 4);
  put(out, w, 4);
  // A negative height marks a top-down file; -2 is stored as 0xFFFFFFFE.
  put(out, topDown ? static_cast<uint32_t>(-h) : h, 4);
  put(out, 1, 2);
  put(out, bits, 2);
  put(out, 0, 4);  // uncompressed
  put(out, rowBytes * h, 4);
  put(out, 2835, 4);
  put(out, 2835, 4);
  put(out, paletteEntries, 4);
  put(out, 0, 4);
  for (int i = 0; i < paletteEntries; ++i) {  // palette: the six colours in order
    // Entry i holds the pixel at row i / 3, column i % 3, the inverse of the index y * 3 + x
    // written for 8-bit pixels below.
    const Rgb& c = kImage[i / 3][i % 3];
    // BMP stores blue first; the fourth byte of a palette entry is reserved.
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }
  for (int row = 0; row < h; ++row) {
    // Bottom-up files store the last picture row first, so row 0 of the file is y = 1.
    const int y = topDown ? row : h - 1 - row;
    const size_t start = out.size();
    for (int x = 0; x < w; ++x) {
      const Rgb& c = kImage[y][x];
      if (bits == 8) {
        out.push_back(static_cast<uint8_t>(y * 3 + x));
      } else {
        out.insert(out.end(), {c.b, c.g, c.r});
        // The fourth byte must not affect the result: the 32-bit file is held to the same expected
        // pixels as the 24-bit one.
        if (bits == 32) out.push_back(0xFF);
      }
    }
    while (out.size() - start < static_cast<size_t>(rowBytes)) out.push_back(0);
  }
  return out;
}

std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = ::testing::TempDir() + name;
  // The temporary stream closes at the end of this statement, so the bytes are on disk before a
  // loader opens the path. Opening also truncates, so a reused name keeps nothing of a longer
  // earlier file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::headless::reset(); }
};

TEST_F(BitmapTest, EveryDepthLoadsToTheSameTruncatedPixels) {
  const struct {
    int bits;
    bool topDown;
  } kCases[] = {{8, false}, {24, false}, {32, false}, {24, true}};
  // Into a memory surface, and into one of the display.
  for (const auto load : {plat::bitmapLoad, plat::bitmapLoadDisplaySurface}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(::testing::Message() << c.bits << " bits" << (c.topDown ? " top-down" : "")
                                        << (load == plat::bitmapLoad ? "" : " for the display"));
      const std::string path = writeFile("vorlanx_image.bmp", encode(c.bits, c.topDown));
      plat::PixelSurface* s = load(path.c_str());
      ASSERT_NE(s, nullptr);
      ASSERT_EQ(plat::surfaceWidth(s), 3);
      ASSERT_EQ(plat::surfaceHeight(s), 2);
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
          // Indexing with y * 3 + x relies on rows lying back to back in the surface, without the
          // file's padding.
          EXPECT_EQ(plat::surfacePixels(s)[y * 3 + x], kExpected[y][x]) << x << "," << y;
        }
      }
      plat::surfaceDestroy(s);
    }
  }
}

TEST_F(BitmapTest, LoadedPicturesAreNeverLost) {
  const std::string path = writeFile("vorlanx_memory.bmp", encode(24, false));
  plat::PixelSurface* s = plat::bitmapLoad(path.c_str());
  ASSERT_NE(s, nullptr);
  plat::surfacesMarkAllLost();
  EXPECT_FALSE(plat::surfaceIsLost(s));
  // The pixels must survive too, not just the flag: pixel 0 is still the red top-left corner.
  EXPECT_EQ(plat::surfacePixels(s)[0], 0xF800);
  plat::surfaceDestroy(s);
}

TEST_F(BitmapTest, PicturesLoadedForTheDisplayAreLostWithIt) {
  const std::string path = writeFile("vorlanx_display.bmp", encode(24, false));
  plat::PixelSurface* s = plat::bitmapLoadDisplaySurface(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(plat::surfaceIsLost(s));
  plat::surfacesMarkAllLost();
  EXPECT_TRUE(plat::surfaceIsLost(s));
  EXPECT_EQ(plat::surfaceRestore(s), plat::kOk);
  EXPECT_FALSE(plat::surfaceIsLost(s));
  // Restoring makes the surface usable again but does not bring the picture back, so its owner has
  // to load or draw it anew.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(plat::surfacePixels(s)[i], 0) << i;
  plat::surfaceDestroy(s);
}

TEST_F(BitmapTest, MissingOrDamagedFilesGiveNull) {
  const std::vector<uint8_t> good = encode(24, false);
  // The last row ends in 3 padding bytes, so cutting 5 also removes 2 bytes of real pixel data.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
  // 20 bytes end in the middle of the width field, which occupies offsets 18 to 21.
  std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 20);
  // The valid signature gets this file past a check of the first two bytes, so the fields behind
  // it have to be what rejects it.
  std::vector<uint8_t> garbage = {'B', 'M'};
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<uint8_t>(i * 37 + 11));
  // Headers that claim huge pictures in a few bytes.
  std::vector<uint8_t> huge = good;
  // Width is at offset 18 and height at 22, both lowest byte first: A0 86 01 00 is 0x000186A0.
  huge[18] = 0xA0, huge[19] = 0x86, huge[20] = 0x01, huge[21] = 0x00;  // 100000 wide
  huge[22] = 0xA0, huge[23] = 0x86, huge[24] = 0x01, huge[25] = 0x00;  // 100000 high
  std::vector<uint8_t> tooWide = good;
  tooWide[18] = 0x01, tooWide[19] = 0x40, tooWide[20] = 0, tooWide[21] = 0;  // 16385 wide
  std::vector<uint8_t> zeroWide = good;
  zeroWide[18] = zeroWide[19] = zeroWide[20] = zeroWide[21] = 0;
  // Run-length compressed, 16384 x 16384 in a few bytes: the headers, the
  // palette and the end of the picture. Within the side limit, but decoding
  // it would take seconds and gigabytes.
  const std::vector<uint8_t> palettized = encode(8, false);
  std::vector<uint8_t> compressedHuge(palettized.begin(), palettized.begin() + 14 + 40 + 4 * 6);
  compressedHuge.push_back(0), compressedHuge.push_back(1);
  // Two bytes are enough here, as the upper two of each field are already zero from the small
  // picture.
  compressedHuge[18] = 0x00, compressedHuge[19] = 0x40;  // 16384 wide
  compressedHuge[22] = 0x00, compressedHuge[23] = 0x40;  // 16384 high
  compressedHuge[30] = 1;                                // 8-bit run-length compression

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } kCases[] = {{"empty", {}},
                {"truncated", truncated},
                {"header only", headerOnly},
                {"garbage", garbage},
                {"huge", huge},
                {"too wide", tooWide},
                {"zero wide", zeroWide},
                {"compressed huge", compressedHuge}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = writeFile("vorlanx_damaged.bmp", c.bytes);
    EXPECT_EQ(plat::bitmapLoad(path.c_str()), nullptr);
  }
  EXPECT_EQ(plat::bitmapLoad((::testing::TempDir() + "no such folder/x.bmp").c_str()), nullptr);
  EXPECT_EQ(plat::bitmapLoad(nullptr), nullptr);
}

}  // namespace
