// The BMP decoder of plain C++ (the Windows build's) against the backend's
// own: every picture of the game, files of every depth and header, run-length
// compressed files, and thousands of damaged copies of them give the same
// pixels or are refused by both. On Linux the backend's decoder is SDL's, the
// reader whose choices the plain one follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/common/backend.h"
#include "platform/common/bmp_decode.h"
#include "platform/common/bmp_header.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low `bytes` bytes of v, lowest first, as BMP fields are stored: put(out, 0x1234, 2)
// adds 0x34, 0x12. At most 4 bytes, since a 32-bit value can't be shifted by 32.
void put(Bytes& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One way of storing a picture.
struct Layout {
  const char* name;
  int bits;
  uint32_t compression;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t infoSize;     // 12, 40, 56, 108 or 124
  // Only for plain or bit-field pictures with a header longer than 12 bytes: the run-length branch
  // of encode() stores rows bottom-up, and the 12-byte header gets no negative height.
  bool topDown;
  // Must fit the depth, at most 2 for 1 bit and 16 for 4 bits, or an index spills into the
  // neighbouring pixel.
  uint32_t colours;  // palette entries stored (0: none)
  // Red, green, blue; written as zeros or left out unless compression is 3. They must match the
  // packing fixed in encode(), which doesn't read them.
  uint32_t masks[3];
};

// The colour of pixel (x, y) of the test picture, 0xRRGGBB.
uint32_t colourAt(int x, int y) {
  // The factors make neighbours differ in every channel, so swapped rows, columns or channels show
  // up. Pixel (1, 1) is 48, 58 and 71 ^ 3 = 68, that is 0x303A44.
  return static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
         static_cast<uint32_t>((x * 5 + y * 53) & 0xFF) << 8 |
         static_cast<uint32_t>((x * 71 ^ y * 3) & 0xFF);
}

// A 7 x 5 picture in `layout`: palette pictures index a palette of
// `colours` entries with (x + 2y) % colours.
Bytes encode(const Layout& layout) {
  constexpr int w = 7, h = 5;
  const bool core = layout.infoSize == 12;
  const uint32_t entryBytes = core ? 3 : 4;
  const uint32_t masksBytes = layout.compression == 3 && layout.infoSize == 40 ? 12 : 0;
  // Where the pixels start: headers, masks, then palette. With 2 colours and the 40-byte header
  // that is 14 + 40 + 0 + 2 * 4 = 62. The parts appended below must add up to exactly this.
  const uint32_t offset = 14 + layout.infoSize + masksBytes + layout.colours * entryBytes;
  Bytes pixels;
  // Rows are padded to a multiple of 4 bytes: 7 pixels of 24 bits take 21 bytes, and (168 + 31) /
  // 32 * 4 gives 24.
  const int rowBytes = (w * layout.bits + 31) / 32 * 4;
  const auto index = [&](int x, int y) { return (x + 2 * y) % std::max(1u, layout.colours); };
  if (layout.compression == 1 || layout.compression == 2) {
    // Row 0 of the file is the bottom line of the picture, so y counts down from 4 to 0.
    for (int row = 0; row < h; ++row) {
      const int y = h - 1 - row;
      // A run of the first two pixels, the rest as they are.
      if (layout.compression == 1) {
        pixels.insert(pixels.end(), {2, static_cast<uint8_t>(index(0, y))});
        pixels.insert(pixels.end(), {0, static_cast<uint8_t>(w - 2)});
        for (int x = 2; x < w; ++x) pixels.push_back(static_cast<uint8_t>(index(x, y)));
        // Pixels stored as they are must fill an even number of bytes; the 5 here need one more.
        if ((w - 2) % 2 != 0) pixels.push_back(0);
      } else {
        // One run covers the whole line, alternating between the two indices of the byte, so only
        // the first two pixels follow index().
        pixels.insert(pixels.end(), {static_cast<uint8_t>(w),
                                     static_cast<uint8_t>(index(0, y) << 4 | index(1, y))});
      }
      // The pair 0, 0 ends a line; 0, 1 below ends the picture.
      pixels.insert(pixels.end(), {0, 0});
    }
    pixels.insert(pixels.end(), {0, 1});
  } else {
    for (int row = 0; row < h; ++row) {
      const int y = layout.topDown ? row : h - 1 - row;
      Bytes line(static_cast<size_t>(rowBytes), 0);
      for (int x = 0; x < w; ++x) {
        const uint32_t c = colourAt(x, y);
        const uint32_t r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (layout.bits <= 8) {
          const int bit = x * layout.bits;
          // The leftmost pixel takes the highest bits. With 4 bits, x = 2 is shifted by 4 and x =
          // 3 by 0, both in byte 1.
          line[bit / 8] |= static_cast<uint8_t>(index(x, y) << (8 - layout.bits - bit % 8));
        } else if (layout.bits == 16) {
          const uint32_t v = layout.compression == 3 ? (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)
                                                     : (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
          line[2 * x] = static_cast<uint8_t>(v), line[2 * x + 1] = static_cast<uint8_t>(v >> 8);
        } else {
          const int bytes = layout.bits / 8;
          // The bit-field form puts red in bits 8 to 15, green in 16 to 23 and blue on top, unlike
          // the plain order, so a decoder that ignores the masks gets wrong colours.
          const uint32_t v = layout.compression == 3 ? b << 24 | g << 16 | r << 8 : c;
          for (int i = 0; i < bytes; ++i) line[bytes * x + i] = static_cast<uint8_t>(v >> (8 * i));
        }
      }
      pixels.insert(pixels.end(), line.begin(), line.end());
    }
  }
  Bytes out = {'B', 'M'};
  put(out, offset + static_cast<uint32_t>(pixels.size()), 4);
  put(out, 0, 4);
  put(out, offset, 4);
  put(out, layout.infoSize, 4);
  if (core) {
    put(out, w, 2);
    put(out, h, 2);
    put(out, 1, 2);
    put(out, layout.bits, 2);
  } else {
    put(out, w, 4);
    // A negative height marks a top-down picture: -5 is stored as FB FF FF FF.
    put(out, layout.topDown ? static_cast<uint32_t>(-h) : h, 4);
    put(out, 1, 2);
    put(out, layout.bits, 2);
    put(out, layout.compression, 4);
    put(out, static_cast<uint32_t>(pixels.size()), 4);
    put(out, 2835, 4);
    put(out, 2835, 4);
    put(out, layout.colours, 4);
    put(out, 0, 4);
    // The masks, inside the longer headers or right after the short one.
    for (uint32_t mask : layout.masks) put(out, layout.compression == 3 ? mask : 0, 4);
    // A 40-byte header has no room for masks: the 12 bytes just written stay only if compression
    // is 3, otherwise the palette or the pixels must start there.
    if (layout.infoSize == 40) out.resize(out.size() - 12 + masksBytes);
    while (out.size() < 14 + layout.infoSize + masksBytes) out.push_back(0);
  }
  // Palette entries are stored blue, green, red, with a fourth zero byte except after the 12-byte
  // header.
  for (uint32_t i = 0; i < layout.colours; ++i) {
    const uint32_t c = colourAt(static_cast<int>(i), 3);
    out.insert(out.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                           static_cast<uint8_t>(c >> 16)});
    if (!core) out.push_back(0);
  }
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// TrueColourPixelsComeOutAsStored takes entry 9 by its index, so new layouts belong after it or
// that index must change.
const Layout kLayouts[] = {
    {"1 bit", 1, 0, 40, false, 2, {}},
    {"4 bits", 4, 0, 40, false, 16, {}},
    {"4 bits, 9 colours", 4, 0, 40, false, 9, {}},
    {"8 bits", 8, 0, 40, false, 200, {}},
    {"8 bits top-down", 8, 0, 40, true, 12, {}},
    {"8 bits, old header", 8, 0, 12, false, 30, {}},
    {"16 bits 5-5-5", 16, 0, 40, false, 0, {}},
    {"16 bits 5-6-5 fields", 16, 3, 40, false, 0, {0xF800, 0x07E0, 0x001F}},
    {"16 bits fields, v5 header", 16, 3, 124, true, 0, {0xF800, 0x07E0, 0x001F}},
    {"24 bits", 24, 0, 40, false, 0, {}},
    {"24 bits, v4 header", 24, 0, 108, true, 0, {}},
    {"24 bits, old header", 24, 0, 12, false, 0, {}},
    {"32 bits", 32, 0, 40, false, 0, {}},
    {"32 bits fields", 32, 3, 56, false, 0, {0x0000FF00, 0x00FF0000, 0xFF000000}},
    {"8 bits run-length", 8, 1, 40, false, 20, {}},
    {"4 bits run-length", 4, 2, 40, false, 16, {}},
};

// After a refusal the size stays 0 and the pixels stay empty, whatever the decoder left in its
// bitmap.
struct Outcome {
  bool decoded = false;
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  bool operator==(const Outcome&) const = default;
};

// `decode` takes the data, its size and the bitmap to fill, and returns false to refuse the file.
template <typename Decode>
Outcome run(Decode decode, const Bytes& bytes) {
  plat::DecodedBitmap bitmap;
  Outcome outcome;
  outcome.decoded = decode(bytes.data(), bytes.size(), &bitmap);
  if (!outcome.decoded) return outcome;
  outcome.width = bitmap.width;
  outcome.height = bitmap.height;
  // What the loader keeps: each channel truncated to 5-6-5.
  for (uint32_t p : bitmap.argb) outcome.rgb.push_back(p & 0xF8FCF8);
  return outcome;
}

// Both decoders on `bytes`, as bitmapLoad would call them: only after the
// size check.
void expectSameOutcome(const Bytes& bytes, const std::string& what) {
  // A file refused here passes without a comparison, so callers that need a picture decoded must
  // check that themselves.
  if (!plat::bmpHeaderAcceptable(bytes.data(), bytes.size())) return;
  const Outcome plain = run(plat::decodeBmp, bytes);
  const Outcome backend = run(plat::decodeBitmap, bytes);
  EXPECT_EQ(plain.decoded, backend.decoded) << what;
  if (plain.decoded && backend.decoded) {
    EXPECT_EQ(plain.width, backend.width) << what;
    EXPECT_EQ(plain.height, backend.height) << what;
    // Finds the first differing pixel, for the message only. If one list is merely shorter, this
    // stops at its end and 0 is printed for it.
    size_t first = 0;
    while (first < plain.rgb.size() && first < backend.rgb.size() &&
           plain.rgb[first] == backend.rgb[first]) {
      ++first;
    }
    EXPECT_TRUE(plain.rgb == backend.rgb)
        << what << ": the pixels differ from pixel " << first << " on, " << std::hex
        << (first < plain.rgb.size() ? plain.rgb[first] : 0) << " and "
        << (first < backend.rgb.size() ? backend.rgb[first] : 0);
  }
}

TEST(BmpDecodeTest, EveryLayoutDecodesAsTheBackendDoes) {
  for (const Layout& layout : kLayouts) {
    const Bytes bytes = encode(layout);
    SCOPED_TRACE(layout.name);
    const Outcome plain = run(plat::decodeBmp, bytes);
    // Checked apart from the comparison, which would also be satisfied if both decoders refused
    // the file.
    ASSERT_TRUE(plain.decoded);
    EXPECT_EQ(plain.width, 7);
    EXPECT_EQ(plain.height, 5);
    expectSameOutcome(bytes, layout.name);
  }
}

TEST(BmpDecodeTest, TrueColourPixelsComeOutAsStored) {
  plat::DecodedBitmap bitmap;
  const Bytes bytes = encode(kLayouts[9]);  // 24 bits
  ASSERT_TRUE(plat::decodeBmp(bytes.data(), bytes.size(), &bitmap));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      // The file stores its rows bottom-up, yet the decoded pixels must run from the top line down
      // with no padding: pixel (2, 1) is at 1 * 7 + 2 = 9.
      EXPECT_EQ(bitmap.argb[y * 7 + x] & 0xFFFFFF, colourAt(x, y)) << x << "," << y;
    }
  }
}

TEST(BmpDecodeTest, EveryPictureOfTheGameDecodesAsTheBackendDoes) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(VORLANX_GAME_DIR) / "pics")) {
    if (entry.path().extension() != ".bmp") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(file), {}};
    const Outcome plain = run(plat::decodeBmp, bytes);
    EXPECT_TRUE(plain.decoded) << entry.path();
    expectSameOutcome(bytes, entry.path().string());
    ++pictures;
  }
  // Keeps the test from passing on a folder with few or no pictures.
  EXPECT_GT(pictures, 50);
}

// Cut short anywhere, bytes changed in the headers, the palette and the
// pixels: the two decoders agree on every copy.
TEST(BmpDecodeTest, DamagedCopiesAreTreatedAlike) {
  // The fixed seed gives the same damage on every run, so a failing copy can be made again.
  std::mt19937 random(20270102);
  for (const Layout& layout : kLayouts) {
    const Bytes good = encode(layout);
    // Starts with an empty file and ends one byte short of the whole one.
    for (size_t cut = 0; cut < good.size(); ++cut) {
      expectSameOutcome(Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut)),
                        std::string(layout.name) + " cut at " + std::to_string(cut));
    }
    for (int copy = 0; copy < 400; ++copy) {
      Bytes damaged = good;
      const int changes = 1 + static_cast<int>(random() % 3);
      std::string what = std::string(layout.name) + ":";
      for (int i = 0; i < changes; ++i) {
        // Mostly the headers, where a change matters most.
        const size_t at = random() % 2 == 0 ? 10 + random() % 44 : random() % damaged.size();
        if (at >= damaged.size()) continue;
        damaged[at] = static_cast<uint8_t>(random());
        // The list keeps the order of the changes; if an offset comes up twice, the later value is
        // the one in the file.
        what += " byte " + std::to_string(at) + "=" + std::to_string(damaged[at]);
      }
      expectSameOutcome(damaged, what);
    }
  }
}

}  // namespace
