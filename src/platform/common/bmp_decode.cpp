#include "platform/common/bmp_decode.h"

#include <algorithm>
#include <vector>

#include "platform/common/bmp_header.h"

namespace plat {

namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

// Reads little-endian values from the file; reading past its end gives 0 and
// marks the reader as short.
class Reader {
 public:
  Reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  uint32_t u8() {
    if (at_ >= size_) {
      short_ = true;
      return 0;
    }
    return bytes_[at_++];
  }
  uint32_t u16() { return u8() | u8() << 8; }
  uint32_t u32() { return u16() | u16() << 16; }
  // Moves to `offset`, or to the end when the file is shorter.
  void seek(size_t offset) { at_ = std::min(offset, size_); }
  size_t position() const { return at_; }
  bool wasShort() const { return short_; }
  // The next `count` bytes, or nullptr when fewer are left.
  const uint8_t* take(size_t count) {
    if (size_ - at_ < count) return nullptr;
    const uint8_t* start = bytes_ + at_;
    at_ += count;
    return start;
  }

 private:
  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
  bool short_ = false;
};

// One channel of a packed pixel: where its bits are and how to widen them to
// eight, repeating the top bits in the new low ones.
struct Channel {
  int shift = 0;
  int bits = 0;
  uint32_t mask = 0;

  explicit Channel(uint32_t m = 0) : mask(m) {
    if (m == 0) return;
    while ((m & 1) == 0) {
      m >>= 1;
      ++shift;
    }
    while ((m & 1) != 0) {
      m >>= 1;
      ++bits;
    }
  }
  // A channel of one run of bits, as the desktop's formats all are.
  bool valid() const { return mask == 0 || (mask >> shift) == ((uint64_t{1} << bits) - 1); }
  // Widened to eight bits as the desktop's reader does: scaled so that a
  // channel's top value is 255, rounded down.
  uint32_t widen(uint32_t pixel) const {
    if (bits == 0) return 0;
    const uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8) return value >> (bits - 8);
    const uint32_t top = (1u << bits) - 1;
    return value * 255 / top;
  }
};

struct Header {
  uint32_t infoSize = 0;
  int64_t width = 0;
  int64_t height = 0;
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = kRgb;
  uint32_t coloursUsed = 0;
  uint32_t pixelOffset = 0;
  uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
};

bool readHeader(Reader& in, Header* h) {
  if (in.u8() != 'B' || in.u8() != 'M') return false;
  in.u32();  // file size, often wrong
  in.u32();  // reserved
  h->pixelOffset = in.u32();
  h->infoSize = in.u32();
  if (h->infoSize == 12) {
    h->width = in.u16();
    h->height = static_cast<int16_t>(in.u16());
    in.u16();  // planes
    h->bitCount = static_cast<int>(in.u16());
  } else if (h->infoSize >= 40) {
    h->width = static_cast<int32_t>(in.u32());
    h->height = static_cast<int32_t>(in.u32());
    in.u16();  // planes
    h->bitCount = static_cast<int>(in.u16());
    h->compression = in.u32();
    in.u32();  // image size
    in.u32();  // resolution
    in.u32();
    h->coloursUsed = in.u32();
    in.u32();  // important colours
    // The masks follow the header (or are its last fields in the longer
    // headers); the 64-byte header of OS/2 has none.
    if (h->infoSize != 64 && h->compression == kBitFields) {
      for (int i = 0; i < 3; ++i) h->masks[i] = in.u32();
      if (h->infoSize >= 56) h->masks[3] = in.u32();
    }
  } else {
    return false;
  }
  if (in.wasShort() || h->width <= 0 || h->height == 0) return false;
  if (h->height < 0) {
    h->topDown = true;
    h->height = -h->height;
  }
  return true;
}

// The palette's colours as 0xFFRRGGBB. Each byte is read on its own, as the
// desktop's reader does: a channel past the end of the file is 255.
std::vector<uint32_t> readPalette(Reader& in, const Header& h, uint32_t count) {
  std::vector<uint32_t> palette(count, 0xFFFFFFFF);
  in.seek(14 + static_cast<size_t>(h.infoSize));
  const size_t entryBytes = h.infoSize == 12 ? 3 : 4;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t channels[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    for (size_t b = 0; b < entryBytes; ++b) {
      if (const uint8_t* byte = in.take(1)) channels[b] = *byte;
    }
    palette[i] = 0xFF000000u | channels[2] << 16 | channels[1] << 8 | channels[0];
  }
  return palette;
}

// Runs of palette indexes, drawn from the bottom row up into rows of `pitch`
// bytes; a move or a run past a row's end goes on in the following memory as
// the desktop's reader does.
bool readRunLength(Reader& in, bool eightBits, int pitch, int height,
                   std::vector<uint8_t>* indexes) {
  const int64_t total = static_cast<int64_t>(pitch) * height;
  int64_t row = height - 1;
  int64_t column = 0;
  const auto put = [&](uint32_t index) {
    const int64_t at = row * pitch + column++;
    if (at >= 0 && at < total) (*indexes)[static_cast<size_t>(at)] = static_cast<uint8_t>(index);
  };
  for (;;) {
    uint32_t count = in.u8();
    if (in.wasShort()) return false;
    if (count != 0) {
      const uint32_t pixel = in.u8();
      if (in.wasShort()) return false;
      if (eightBits) {
        while (count-- > 0) put(pixel);
      } else {
        for (uint32_t i = 0; i < count; ++i) put(i % 2 == 0 ? pixel >> 4 : pixel & 0x0F);
      }
      continue;
    }
    const uint32_t escape = in.u8();
    if (in.wasShort()) return false;
    if (escape == 0) {  // end of the row
      column = 0;
      --row;
    } else if (escape == 1) {  // end of the picture
      return true;
    } else if (escape == 2) {  // a move right and up
      column += in.u8();
      row -= in.u8();
      if (in.wasShort()) return false;
    } else {  // `escape` pixels as they are, padded to an even count of bytes
      count = escape;
      if (eightBits) {
        for (uint32_t i = 0; i < count; ++i) put(in.u8());
        if (count % 2 != 0) in.u8();
      } else {
        uint32_t pixel = 0;
        for (uint32_t i = 0; i < count; ++i) {
          if (i % 2 == 0) pixel = in.u8();
          put(i % 2 == 0 ? pixel >> 4 : pixel & 0x0F);
        }
        if (((count + 1) / 2) % 2 != 0) in.u8();
      }
      if (in.wasShort()) return false;
    }
  }
}

}  // namespace

bool decodeBmp(const uint8_t* bytes, size_t size, DecodedBitmap* out) {
  if (bytes == nullptr || out == nullptr || !bmpHeaderAcceptable(bytes, size)) return false;
  Reader in(bytes, size);
  Header h;
  if (!readHeader(in, &h)) return false;
  const int width = static_cast<int>(h.width);
  const int height = static_cast<int>(h.height);
  const int bits = h.bitCount;
  const bool palettized = bits == 1 || bits == 2 || bits == 4 || bits == 8;
  const bool runLength = h.compression == kRle8 || h.compression == kRle4;
  if (h.infoSize == 12 && h.compression != kRgb) return false;
  if (runLength && bits != (h.compression == kRle8 ? 8 : 4)) return false;
  if (h.compression == kBitFields && bits != 16 && bits != 24 && bits != 32) return false;
  // Any other compression (JPEG, PNG, ...) is read as plain pixels, as the
  // desktop's reader reads it.

  Channel red, green, blue;
  if (!palettized) {
    // The masks the file states, or those of its depth's usual format: 5-5-5
    // for plain 16-bit pixels, 5-6-5 for 16-bit ones of any other kind.
    const bool noMasks = h.masks[0] == 0 && h.masks[1] == 0 && h.masks[2] == 0;
    if (h.compression == kBitFields && !noMasks) {
      red = Channel(h.masks[0]);
      green = Channel(h.masks[1]);
      blue = Channel(h.masks[2]);
    } else if (bits == 15 || (bits == 16 && h.compression == kRgb)) {
      red = Channel(0x7C00), green = Channel(0x03E0), blue = Channel(0x001F);
    } else if (bits == 16) {
      red = Channel(0xF800), green = Channel(0x07E0), blue = Channel(0x001F);
    } else if (bits == 24 || bits == 32) {
      red = Channel(0xFF0000), green = Channel(0xFF00), blue = Channel(0xFF);
    } else {
      return false;  // no other depth exists
    }
    if (!red.valid() || !green.valid() || !blue.valid()) return false;
    // Masks that overlap or reach past the pixel's bits (the alpha mask
    // among them) state no format the desktop's reader knows.
    if (h.compression == kBitFields && !noMasks) {
      if (!Channel(h.masks[3]).valid()) return false;
      const uint64_t room = (uint64_t{1} << bits) - 1;
      uint64_t used = 0;
      for (const uint32_t mask : h.masks) {
        if ((used & mask) != 0 || (mask & ~room) != 0) return false;
        used |= mask;
      }
    }
  }

  // Every palette picture's pixels are indexes of bytes first.
  std::vector<uint32_t> palette;
  uint32_t colours = 0;
  if (palettized) {
    colours = h.coloursUsed != 0 ? h.coloursUsed : 256;
    // No index of a byte reaches past 256 colours.
    palette = readPalette(in, h, std::min<uint32_t>(colours, 256));
  }

  out->width = width;
  out->height = height;
  out->argb.resize(static_cast<size_t>(width) * height);
  in.seek(h.pixelOffset);

  if (runLength) {
    // Rows of whole groups of four bytes, the padding included.
    const int pitch = (width + 3) / 4 * 4;
    std::vector<uint8_t> indexes(static_cast<size_t>(pitch) * height, 0);
    if (!readRunLength(in, h.compression == kRle8, pitch, height, &indexes)) return false;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t index = indexes[static_cast<size_t>(y) * pitch + x];
        out->argb[static_cast<size_t>(y) * width + x] =
            index < colours ? palette[index] : 0xFF000000u;
      }
    }
    return true;
  }

  const int storedBits = bits == 15 ? 16 : bits;
  const size_t rowBytes = (static_cast<size_t>(width) * storedBits + 31) / 32 * 4;
  const size_t usedBytes = (static_cast<size_t>(width) * storedBits + 7) / 8;
  for (int r = 0; r < height; ++r) {
    const int y = h.topDown ? r : height - 1 - r;
    uint32_t* target = out->argb.data() + static_cast<size_t>(y) * width;
    // A palette row needs only its pixels' bytes; the desktop's reader skips
    // the padding of those rows without minding whether it is there.
    const size_t needed = palettized && bits < 8 ? usedBytes : rowBytes;
    const size_t start = in.position();
    const uint8_t* row = in.take(needed);
    if (row == nullptr) return false;
    in.seek(start + rowBytes);
    for (int x = 0; x < width; ++x) {
      if (palettized) {
        const size_t bit = static_cast<size_t>(x) * bits;
        const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= colours) return false;
        target[x] = palette[index];
        continue;
      }
      uint32_t pixel = 0;
      const uint8_t* p = row + static_cast<size_t>(x) * (storedBits / 8);
      for (int b = storedBits / 8 - 1; b >= 0; --b) pixel = pixel << 8 | p[b];
      target[x] =
          0xFF000000u | red.widen(pixel) << 16 | green.widen(pixel) << 8 | blue.widen(pixel);
    }
  }
  return true;
}

}  // namespace plat
