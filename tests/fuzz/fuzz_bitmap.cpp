// Any file handed to the bitmap loader gives a surface of the size its header
// states, or none; never a crash, a leak or a read out of bounds. The same
// input also goes to the plain decoder of the Windows build, which is built
// with coverage and must keep to the same rules.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/bitmap.h"
#include "engine/display_device.h"
#include "fuzz_input.h"
#include "platform/common/bmp_decode.h"
#include "platform/common/bmp_header.h"
#include "platform/headless/headless.h"

namespace {

std::string inputPath;

uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// SDL's decoder is not built with coverage, so libFuzzer sees none of its
// branches. One counter per kind of header and outcome stands in for them,
// so that inputs reaching a new combination are kept and mutated further.
constexpr int kHeaderSizes = 8, kDepths = 8, kCompressions = 8;
__attribute__((section("__libfuzzer_extra_counters")))
uint8_t headerKinds[kHeaderSizes * kDepths * kCompressions * 2];

int classOf(uint32_t value, std::initializer_list<uint32_t> known) {
  int index = 0;
  for (uint32_t k : known) {
    if (value == k) return index;
    ++index;
  }
  return index;  // anything else
}

void countHeaderKind(const uint8_t* data, size_t size, bool loaded) {
  if (size < 34) return;
  const uint32_t infoSize = le32(data + 14);
  const bool core = infoSize == 12;
  const int sizeClass = classOf(infoSize, {12, 40, 52, 56, 64, 108, 124});
  const int depth =
      classOf(core ? data[24] | data[25] << 8 : data[28] | data[29] << 8, {1, 4, 8, 16, 24, 32, 0});
  const int compression = core ? 0 : classOf(le32(data + 30), {0, 1, 2, 3, 4, 5, 6});
  ++headerKinds[((sizeClass * kDepths + depth) * kCompressions + compression) * 2 + loaded];
}

// The picture's width and height as the file header states them (rows stored
// top-down have a negative height). False when the header is too short.
bool statedSize(const uint8_t* data, size_t size, int64_t* width, int64_t* height) {
  if (size < 26) return false;
  if (le32(data + 14) == 12) {  // the old core header: 16-bit sizes
    *width = data[18] | data[19] << 8;
    *height = data[20] | data[21] << 8;
  } else {
    *width = int32_t(le32(data + 18));
    *height = int32_t(le32(data + 22));
    if (*height < 0) *height = -*height;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plat::headless::reset();
  static vx::DisplayDevice display;
  if (display.initialize(800, 600, 16, 0) != 1) fuzzing::fail("no headless display");
  inputPath = fuzzing::privateFolder() + "/input.bmp";
  return 0;
}

// The plain decoder, given what the loader would give it: a picture of the
// stated size with every pixel written, or nothing.
void decodePlainly(const uint8_t* data, size_t size) {
  if (!plat::bmpHeaderAcceptable(data, size)) return;
  plat::DecodedBitmap decoded;
  if (!plat::decodeBmp(data, size, &decoded)) return;
  int64_t width = 0;
  int64_t height = 0;
  if (!statedSize(data, size, &width, &height) || decoded.width != width ||
      decoded.height != height || decoded.argb.size() != static_cast<size_t>(width * height)) {
    fuzzing::fail("the plain decoder's picture is not the header's size");
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decodePlainly(data, size);
  fuzzing::writeInput(inputPath, data, size);
  int width = -1;
  int height = -1;
  plat::PixelSurface* surface = vx::loadBitmapSurface(inputPath.c_str(), &width, &height);
  countHeaderKind(data, size, surface != nullptr);
  if (surface == nullptr) return 0;
  int64_t headerWidth = 0;
  int64_t headerHeight = 0;
  if (!statedSize(data, size, &headerWidth, &headerHeight))
    fuzzing::fail("loaded a file too short for a header");
  if (width != headerWidth || height != headerHeight) fuzzing::fail("size is not the header's");
  if (plat::surfaceWidth(surface) != width || plat::surfaceHeight(surface) != height) {
    fuzzing::fail("surface size is not the reported size");
  }
  plat::surfaceDestroy(surface);
  return 0;
}
