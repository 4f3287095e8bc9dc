// Writes the seed corpora of the fuzz targets:
//
//   vorlanx-fuzz-seeds <game folder> <seed folder>
//
// fills <seed folder>/bitmap, wav, settings, high_scores and replay with real files
// (the generated game's small pictures and sounds, data files written by the
// game's own writers), the picture and sound formats the game does not use
// itself, and damaged files that reach the readers' failure paths.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "persist/data_file.h"
#include "persist/high_scores.h"
#include "persist/settings.h"
#include "shell/game_snapshot.h"
#include "shell/replay_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Binary mode keeps the bytes exact, so the "\r\n" of the crlf seeds and the zero bytes of
// pictures arrive unchanged. A file already at `path` is replaced.
bool writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(file);
}

// Stops at `limit` bytes or at the end of the file, whichever comes first. A file that cannot be
// opened gives an empty result, since the first get() already fails.
Bytes readFile(const fs::path& path, size_t limit = SIZE_MAX) {
  std::ifstream file(path, std::ios::binary);
  Bytes bytes;
  char c;
  while (bytes.size() < limit && file.get(c)) bytes.push_back(uint8_t(c));
  return bytes;
}

// Appends the low `bytes` bytes of `value`, lowest first, the order BMP and WAV files use:
// put(out, 0x1234, 2) appends 34 12. Higher bits are dropped without notice. `bytes` must be at
// most 4, as a shift by 32 or more is undefined.
void put(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Copies exactly four characters and no terminating zero, so `id` needs at least four; "fmt "
// carries its trailing space for that reason.
void putId(Bytes& out, const char* id) {
  out.insert(out.end(), id, id + 4);
}

// Overwrites four bytes in place, lowest first, so the file keeps its length and later offsets
// stay put. There is no range check: `at` + 4 must not pass the end of `bytes`.
void set32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

// The files under `from` whose name ends in `extension` in any case, in
// name order.
std::vector<fs::path> realFiles(const fs::path& from, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code error;
  // A missing folder sets `error` at once, so the loop never runs and the list is empty. An error
  // while stepping ends the walk but keeps what was found so far.
  for (fs::recursive_directory_iterator it(from, error), end; !error && it != end;
       it.increment(error)) {
    std::string ext = it->path().extension().string();
    // Only the file's extension is lowered, so `extension` must be given in lower case with its
    // dot. The cast matters because tolower is undefined for negative char values.
    for (char& c : ext) c = char(std::tolower(uint8_t(c)));
    if (it->is_regular_file(error) && ext == extension) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());  // the same seeds on every run
  return files;
}

// Copies the real files under `from` that are at most `maxBytes` long, one
// of each file size: the game's files of one size differ only in their
// pixels or samples. The number copied.
int copyRealFiles(const fs::path& from, const std::string& extension, uintmax_t maxBytes,
                  const fs::path& to) {
  std::set<uintmax_t> sizes;
  int copied = 0;
  for (const fs::path& file : realFiles(from, extension)) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    // The order of these tests matters: a file over the limit is turned away before its size
    // enters the set. Of several files with one size the first in name order is kept.
    if (error || size > maxBytes || !sizes.insert(size).second) continue;
    // The number replaces the file's own name, so equal names from different subfolders cannot
    // collide. It moves on only after a successful copy, which leaves no gaps: game-0, game-1 and
    // so on.
    if (fs::copy_file(file, to / ("game-" + std::to_string(copied) + extension), error)) ++copied;
  }
  return copied;
}

// ---- Pictures ----------------------------------------------------------------

// A 5 x 3 picture (odd width: every depth pads its rows) of four colours.
constexpr int kWidth = 5;
constexpr int kHeight = 3;
// Written as 0xRRGGBB. The position in the array is the palette index that colourIndex returns.
const uint32_t kColours[4] = {0x000000, 0xFF0000, 0x00FF00, 0x3366FF};

// Counts y from the top. The rows are 0 1 2 3 0, then 2 3 0 1 2, then 0 1 2 3 0, so neighbours in
// a row always differ.
int colourIndex(int x, int y) {
  return (x + 2 * y) % 4;
}

// The format table in writePictureSeeds fills these fields by position, so {16, 3} means 16 bits
// with bit fields. Reordering them would silently change those seeds.
struct BmpFormat {
  int bits = 24;
  uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t infoSize = 40;    // 12 the old core header; 108 and 124 the newer ones
  bool topDown = false;
};

// The pixel rows, bottom row first unless top-down, each padded to 4 bytes.
Bytes plainRows(const BmpFormat& f) {
  Bytes out;
  const bool fields = f.compression == 3;
  for (int row = 0; row < kHeight; ++row) {
    const int y = f.topDown ? row : kHeight - 1 - row;
    Bytes line;
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    for (int x = 0; x < kWidth; ++x) {
      const int index = colourIndex(x, y);
      const uint32_t c = kColours[index];
      const uint32_t r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
      if (f.bits <= 8) {
        // The first pixel ends up in the highest bits of the byte. With 1 bit the four colours
        // fold into two, as index 2 becomes 0 and 3 becomes 1.
        bitBuffer = bitBuffer << f.bits | uint32_t(index % (1 << f.bits));
        bitCount += f.bits;
        // Testing for exactly 8 works because 1, 4 and 8 all divide 8; a pixel never straddles two
        // bytes.
        if (bitCount == 8) line.push_back(uint8_t(bitBuffer)), bitBuffer = 0, bitCount = 0;
      } else if (f.bits == 16) {
        // Keeps the top bits of each colour: 5-6-5 with bit fields, else 5-5-5. For 0x3366FF with
        // fields that is 6, 25 and 31, giving 0x333F, stored as 3F 33.
        put(line,
            fields ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                   : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3,
            2);
      } else if (f.bits == 24) {
        line.insert(line.end(), {uint8_t(b), uint8_t(g), uint8_t(r)});
      } else {
        // Lowest byte first, this is stored as blue, green, red, 0xFF, which agrees with the 8-bit
        // masks written by bmp().
        put(line, 0xFF000000u | c, 4);
      }
    }
    // Moves the left-over pixels up to the high end of the last byte. The top row at 1 bit is 0 1
    // 0 1 0: five bits, shifted by 3, give 0x50.
    if (bitCount > 0) line.push_back(uint8_t(bitBuffer << (8 - bitCount)));
    while (line.size() % 4 != 0) line.push_back(0);
    // A row now takes 4 bytes at 1 and 4 bits, 8 at 8 bits, 12 at 16, 16 at 24, and 20 at 32 bits,
    // where the pixels already fill whole groups of four.
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// RLE rows: a run per colour change, an absolute stretch on the first row, a
// delta on the last, end of line after each row and end of picture last.
Bytes rleRows(const BmpFormat& f) {
  Bytes out;
  for (int row = 0; row < kHeight; ++row) {
    const int y = kHeight - 1 - row;
    if (row == 0) {
      // An absolute stretch needs at least three pixels, since 0, 1 and 2 after a zero byte mean
      // end of line, end of picture and delta. It must also end on an even offset: at 8 bits the
      // row is 00 05 00 01 02 03 00 plus one zero.
      out.insert(out.end(), {0, kWidth});  // absolute: the pixels follow
      if (f.bits == 8) {
        for (int x = 0; x < kWidth; ++x) out.push_back(uint8_t(colourIndex(x, y)));
      } else {
        for (int x = 0; x < kWidth; x += 2) {
          const int second = x + 1 < kWidth ? colourIndex(x + 1, y) : 0;
          out.push_back(uint8_t(colourIndex(x, y) << 4 | second));
        }
      }
      while (out.size() % 2 != 0) out.push_back(0);
    } else if (row == kHeight - 1) {
      // Multiplying by 0x11 puts the index in both halves of the byte, as RLE4 wants. In RLE8
      // index 3 becomes entry 51, the same colour, because the palette repeats every four entries.
      // The delta moves two right and none up, so pixels 2 and 3 are never written, and pixel 1
      // takes pixel 0's colour.
      out.insert(out.end(), {2, uint8_t(colourIndex(0, y) * 0x11), 0, 2, 2, 0});  // run, delta
      out.insert(out.end(), {1, uint8_t(colourIndex(4, y) * 0x11)});
    } else {
      // Runs of one pixel suffice here because neighbours always differ.
      for (int x = 0; x < kWidth; ++x)
        out.insert(out.end(), {1, uint8_t(colourIndex(x, y) * 0x11)});
    }
    out.insert(out.end(), {0, 0});  // end of line
  }
  out.insert(out.end(), {0, 1});  // end of picture
  return out;
}

// Builds the pixels first, because the headers state their size and offset. Works for info sizes
// 12, 40, 108 and 124; a size such as 52 would be stated but not filled. The core header has no
// field for compression or a top-down height, so those must stay at their defaults with it.
Bytes bmp(const BmpFormat& f) {
  const bool core = f.infoSize == 12;
  const int paletteEntries = f.bits <= 8 ? 1 << f.bits : 0;
  const bool rle = f.compression == 1 || f.compression == 2;
  const Bytes pixels = rle ? rleRows(f) : plainRows(f);

  Bytes info;
  put(info, f.infoSize, 4);
  if (core) {
    put(info, kWidth, 2);
    put(info, kHeight, 2);
    put(info, 1, 2);
    put(info, uint32_t(f.bits), 2);
  } else {
    put(info, kWidth, 4);
    // A negative height, here -3 as a 32-bit two's complement value, marks rows stored top-down
    // and must match the order plainRows used.
    put(info, f.topDown ? uint32_t(-kHeight) : uint32_t(kHeight), 4);
    put(info, 1, 2);
    put(info, uint32_t(f.bits), 2);
    put(info, f.compression, 4);
    put(info, uint32_t(pixels.size()), 4);
    put(info, 2835, 4);
    put(info, 2835, 4);
    put(info, uint32_t(paletteEntries), 4);
    put(info, 0, 4);
    const bool fields565 = f.compression == 3 && f.bits == 16;
    const uint32_t masks[4] = {fields565 ? 0xF800u : 0x00FF0000u, fields565 ? 0x07E0u : 0x0000FF00u,
                               fields565 ? 0x001Fu : 0x000000FFu, fields565 ? 0u : 0xFF000000u};
    // The longer headers hold the four masks themselves. With the 40-byte header three masks,
    // without alpha, follow it instead, at file bytes 54 to 65, and push the pixels back by 12
    // bytes.
    if (f.infoSize >= 108) {
      for (uint32_t mask : masks) put(info, mask, 4);
      putId(info, "BGRs");         // the sRGB colour space, stored backwards
      info.resize(f.infoSize, 0);  // end points, gamma, intent, no profile
    } else if (f.compression == 3) {
      for (int i = 0; i < 3; ++i) put(info, masks[i], 4);
    }
  }
  for (int i = 0; i < paletteEntries; ++i) {
    // Repeats the four colours through the whole palette, stored blue first. Core header entries
    // have three bytes, the others a fourth zero byte.
    const uint32_t c = kColours[i % 4];
    info.insert(info.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
    if (!core) info.push_back(0);
  }
  // The info part already includes masks and palette. A plain 8-bit picture has its pixels at 14 +
  // 40 + 4 * 256 = 1078.
  const uint32_t offset = 14 + uint32_t(info.size());
  Bytes out = {'B', 'M'};
  put(out, offset + uint32_t(pixels.size()), 4);
  put(out, 0, 4);
  put(out, offset, 4);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// A plain 24-bit picture of the given size, every pixel held by the file.
Bytes bmp24(int width, int height) {
  // Rounds the row up to a multiple of four: a width of 1 takes 3 bytes and becomes 4, while 16384
  // takes 49152 and stays.
  const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
  Bytes out = {'B', 'M'};
  put(out, 54 + rowBytes * uint32_t(height), 4);
  put(out, 0, 4);
  put(out, 54, 4);
  for (uint32_t v : {40u, uint32_t(width), uint32_t(height)}) put(out, v, 4);
  put(out, 1, 2);
  put(out, 24, 2);
  for (uint32_t v : {0u, rowBytes * uint32_t(height), 2835u, 2835u, 0u, 0u}) put(out, v, 4);
  out.resize(54 + rowBytes * size_t(height), 0x40);
  return out;
}

void writePictureSeeds(const fs::path& gameFolder, const fs::path& to) {
  const int real = copyRealFiles(gameFolder / "pics", ".bmp", 64 * 1024, to);
  std::printf("  %d game pictures\n", real);

  struct Named {
    const char* name;
    BmpFormat format;
  };
  const Named formats[] = {
      {"1bit", {1}},
      {"4bit", {4}},
      {"8bit", {8}},
      {"16bit-555", {16}},
      {"16bit-565-fields", {16, 3}},
      {"24bit", {24}},
      {"24bit-top-down", {24, 0, 40, true}},
      {"32bit", {32}},
      {"32bit-fields", {32, 3}},
      {"32bit-v4-header", {32, 3, 108}},
      {"32bit-v5-header", {32, 3, 124}},
      {"8bit-rle", {8, 1}},
      {"4bit-rle", {4, 2}},
      {"8bit-core-header", {8, 0, 12}},
      {"24bit-core-header", {24, 0, 12}},
  };
  for (const Named& f : formats) writeFile(to / (std::string(f.name) + ".bmp"), bmp(f.format));

  const Bytes good = bmp({24});
  const Bytes rle = bmp({8, 1});
  std::vector<std::pair<const char*, Bytes>> damaged;
  // Twenty bytes end in the middle of the 4-byte width, which starts at byte 18.
  damaged.push_back({"truncated-header", Bytes(good.begin(), good.begin() + 20)});
  damaged.push_back({"header-only", Bytes(good.begin(), good.begin() + 54)});
  // The last stored row is the top one: 15 bytes of pixels and one of padding. Losing 7 bytes
  // removes the padding and its last two pixels.
  damaged.push_back({"pixels-cut-short", Bytes(good.begin(), good.end() - 7)});
  Bytes palette = bmp({8});
  set32(palette, 46, 0x7FFFFFFF);  // more palette entries than the file holds
  damaged.push_back({"palette-past-end", palette});
  Bytes offset = good;
  set32(offset, 10, 0xFFFFFF00);  // pixels past the end of the file
  damaged.push_back({"offset-past-end", offset});
  Bytes depth = good;
  depth[28] = 7;
  damaged.push_back({"unknown-depth", depth});
  Bytes compression = good;
  compression[30] = 9;
  damaged.push_back({"unknown-compression", compression});
  Bytes masks = bmp({32, 3});
  // These are the three masks behind the 40-byte header, so this range holds only for a bit-field
  // picture with that header size.
  std::fill(masks.begin() + 54, masks.begin() + 66, 0);
  damaged.push_back({"zero-masks", masks});
  Bytes run = rle;
  // Offset 8 in the pixel data is the first zero of the end-of-line pair after the absolute row.
  // The pair 00 00 becomes FF 00, a run that starts where the row is already full.
  run[14 + 40 + 4 * 256 + 8] = 0xFF;  // a run of 255 pixels in a row of 5
  damaged.push_back({"rle-run-past-row", run});
  Bytes delta = rle;
  // Inserted before the last two bytes, so the end-of-picture mark still closes the stream.
  delta.insert(delta.end() - 2, {0, 2, 0xFF, 0xFF});  // a delta out of the picture
  damaged.push_back({"rle-delta-past-picture", delta});
  // Four bytes are the last end of line and the end of picture.
  damaged.push_back({"rle-without-end", Bytes(rle.begin(), rle.end() - 4)});
  // A few bytes stating a picture of just over the most pixels accepted.
  Bytes bomb = bmp({8, 1});
  set32(bomb, 18, 4097);
  set32(bomb, 22, 4096);
  // Cuts the file right behind the palette, then only the end-of-picture pair follows: 1080 bytes
  // that state 4097 x 4096 = 16781312 pixels.
  bomb.resize(14 + 40 + 4 * 256);
  bomb.insert(bomb.end(), {0, 1});
  damaged.push_back({"rle-too-many-pixels", bomb});
  for (const auto& [name, bytes] : damaged) writeFile(to / (std::string(name) + ".bmp"), bytes);
  // Good pictures whose side is the longest accepted.
  writeFile(to / "widest.bmp", bmp24(16384, 1));
  writeFile(to / "tallest.bmp", bmp24(1, 16384));
}

// ---- Sounds ------------------------------------------------------------------

Bytes chunk(const char* id, const Bytes& payload, uint32_t statedSize) {
  // `statedSize` goes into the header as given, so a seed can misstate its length. The padding
  // byte depends on the real payload and is not counted in the stated size.
  Bytes out;
  putId(out, id);
  put(out, statedSize, 4);
  out.insert(out.end(), payload.begin(), payload.end());
  if (payload.size() % 2 != 0) out.push_back(0);
  return out;
}

Bytes chunk(const char* id, const Bytes& payload) {
  return chunk(id, payload, uint32_t(payload.size()));
}

// A PCM format chunk's body: 16 bytes, or 18 with the extra-size word.
Bytes format(uint16_t tag, int channels, int bits, bool extraSize = false) {
  Bytes out;
  const uint32_t rate = 11025;
  // Bytes per frame, so 16-bit stereo gives 4 and 44100 bytes a second. The 4-bit "compressed"
  // seed gets 0 from the whole division.
  const uint32_t align = uint32_t(channels * bits / 8);
  put(out, tag, 2);
  put(out, uint32_t(channels), 2);
  put(out, rate, 4);
  put(out, rate * align, 4);
  put(out, align, 2);
  put(out, uint32_t(bits), 2);
  if (extraSize) put(out, 0, 2);
  return out;
}

Bytes riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  putId(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out;
  putId(out, "RIFF");
  // Counts "WAVE" and the chunks but not the 8 bytes of id and size before them.
  put(out, uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

void writeSoundSeeds(const fs::path& gameFolder, const fs::path& to) {
  const int real = copyRealFiles(gameFolder / "sounds", ".wav", 4 * 1024, to);
  std::printf("  %d game sounds\n", real);
  // The start of the longest piece of music: a file cut short in its data.
  fs::path longest;
  uintmax_t longestSize = 0;
  for (const fs::path& file : realFiles(gameFolder / "sounds", ".wav")) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    if (!error && size > longestSize) longest = file, longestSize = size;
  }
  // The headers still state the full lengths, while at most 4096 bytes are there.
  if (!longest.empty()) writeFile(to / "music-cut-short.wav", readFile(longest, 4096));

  // Nine bytes, an odd number on purpose for the seeds: the chunk needs padding, and 16-bit stereo
  // gets two whole frames with one byte left over.
  const Bytes samples = {0x80, 0xA0, 0xC0, 0xA0, 0x80, 0x60, 0x40, 0x60, 0x80};
  const Bytes mono = format(1, 1, 8);
  const Bytes good = riff({chunk("fmt ", mono), chunk("data", samples)});
  std::vector<std::pair<const char*, Bytes>> seeds;
  seeds.push_back({"mono-8bit", good});
  seeds.push_back(
      {"stereo-16bit", riff({chunk("fmt ", format(1, 2, 16)), chunk("data", samples)})});
  seeds.push_back(
      {"fmt-18-bytes", riff({chunk("fmt ", format(1, 1, 8, true)), chunk("data", samples)})});
  seeds.push_back({"list-before-data", riff({chunk("fmt ", mono), chunk("LIST", Bytes(12, 'i')),
                                             chunk("data", samples)})});
  // The three bytes are followed by a padding byte, so a reader that ignores padding looks for the
  // next chunk one byte early.
  seeds.push_back({"odd-chunk-before-data", riff({chunk("fmt ", mono), chunk("junk", Bytes(3, 7)),
                                                  chunk("data", samples)})});
  seeds.push_back({"compressed", riff({chunk("fmt ", format(2, 1, 4)), chunk("data", samples)})});
  seeds.push_back(
      {"fmt-not-first", riff({chunk("LIST", mono), chunk("fmt ", mono), chunk("data", samples)})});
  seeds.push_back({"no-data", riff({chunk("fmt ", mono), chunk("junk", samples)})});
  seeds.push_back({"empty-data", riff({chunk("fmt ", mono), chunk("data", {})})});
  seeds.push_back(
      {"data-longer-than-file", riff({chunk("fmt ", mono), chunk("data", samples, 4000)})});
  // The stated size is the largest 32-bit value; a position kept in 32 bits would wrap when it is
  // added.
  seeds.push_back(
      {"huge-chunk-before-data",
       riff({chunk("fmt ", mono), chunk("junk", samples, 0xFFFFFFFF), chunk("data", samples)})});
  seeds.push_back({"truncated-header", Bytes(good.begin(), good.begin() + 30)});
  Bytes shortRiff = good;
  // The stated end is byte 8 + 20 = 28, inside the format chunk's body.
  set32(shortRiff, 4, 20);  // the RIFF chunk ends before its data chunk
  seeds.push_back({"riff-shorter-than-file", shortRiff});
  Bytes longRiff = good;
  set32(longRiff, 4, 0xFFFFFFFF);
  seeds.push_back({"riff-longer-than-file", longRiff});
  for (const auto& [name, bytes] : seeds) writeFile(to / (std::string(name) + ".wav"), bytes);
}

// ---- Data files ----------------------------------------------------------------

// Runs `write` (the game's own writer) with the data folder at `work` and
// moves the file it wrote to `to`.
template <typename Writer>
void keepWritten(const fs::path& work, const char* fileName, Writer write, const fs::path& to) {
  vx::setDataFolder(work.string());
  write();
  std::error_code error;
  // Moving the file frees its fixed name for the next seed. The work folder lies under the seed
  // folder, which keeps the rename within one folder tree.
  fs::rename(work / fileName, to, error);
}

// The array reference fixes the count at eight at compile time. Six values are cut to 16 bits; the
// joystick pair keeps all 32, so the "odd-values" seed can reach both ends of each range.
void setSettings(const int32_t (&p)[8]) {
  vx::settingsReserved = int16_t(p[0]);
  vx::backgroundOn = int16_t(p[1]);
  vx::particlesOn = int16_t(p[2]);
  vx::explosionsOn = int16_t(p[3]);
  vx::joystickOn = p[4];
  vx::joystickDeadZone = p[5];
  vx::musicOn = int16_t(p[6]);
  vx::soundOn = int16_t(p[7]);
}

void writeSettingsSeeds(const fs::path& work, const fs::path& to) {
  const struct {
    const char* name;
    int32_t values[8];
  } written[] = {
      {"defaults", {0, 0, 0, 0, 0, 0, 0, 0}},
      {"all-on", {0, 1, 1, 1, 1, 995, 1, 1}},
      {"typical", {0, 1, 0, 1, 0, 120, 1, 1}},
      {"odd-values", {-32768, 32767, -1, 2, -2147483647 - 1, 2147483647, 7, -5}},
  };
  for (const auto& w : written) {
    setSettings(w.values);
    keepWritten(work, "gameinfo.qsv", vx::writeSettings, to / (std::string(w.name) + ".qsv"));
  }
  // Written as plain text, without the game's writer, to get layouts and values that a list of
  // eight integers passed to setSettings cannot express.
  const std::pair<const char*, std::string> handMade[] = {
      {"one-line", "0 1 0 1 0 120 1 1"},
      {"crlf", "0\r\n1\r\n0\r\n1\r\n0\r\n120\r\n1\r\n1\r\n"},
      {"short", "5\n1\n1\n"},
      {"text-among-numbers", "1\n1\nyes\n1\n1\n1\n1\n1\n"},
      {"too-large-for-16-bits", "1\n40000\n1\n1\n1\n1\n1\n1\n"},
      {"too-large-for-32-bits", "1 1 1 1 1 3000000000 1 1"},
      {"signs-and-hex", "+1 -0 0x10 1e3 1 1 1 1"},
  };
  for (const auto& [name, text] : handMade) {
    writeFile(to / (std::string(name) + ".qsv"), Bytes(text.begin(), text.end()));
  }
}

void setTable(const std::vector<int32_t>& scores, const std::vector<const char*>& names) {
  // Clears both tables first, so short lists leave zeros behind instead of the previous seed's
  // entries.
  std::memset(vx::highScores, 0, sizeof vx::highScores);
  std::memset(vx::highScoreNames, 0, sizeof vx::highScoreNames);
  for (size_t i = 0; i < scores.size(); ++i) vx::highScores[i] = scores[i];
  for (size_t i = 0; i < names.size(); ++i) {
    // Copies the full name length with no terminator, so each name must be padded with spaces to
    // that length. The lists must not exceed the table either, as neither loop checks.
    std::memcpy(vx::highScoreNames + i * vx::kHighScoreNameLength, names[i],
                vx::kHighScoreNameLength);
  }
}

void writeHighScoreSeeds(const fs::path& work, const fs::path& to) {
  const struct {
    const char* name;
    std::vector<int32_t> scores;
    std::vector<const char*> names;
  } written[] = {
      {"never-saved", {}, {}},
      {"one-entry", {1250}, {"ANN       "}},
      {"full",
       {90000, 81000, 72500, 60000, 51200, 40000, 33300, 20000, 10500, 5000},
       {"ANN       ", "BOB SMITH ", "CLAIRE    ", "DAN       ", "EVE       ", "FRANK     ",
        "GINA      ", "HAL       ", "IRIS      ", "JOHNNY B G"}},
      {"odd-values",
       {2147483647, -2147483647 - 1, 0, 7, 7, -1, 100, 0, 0, 5},
       {"          ", " A B C D E", "ABCDEFGHIJ"}},
  };
  for (const auto& w : written) {
    setTable(w.scores, w.names);
    keepWritten(work, "scores.qsv", vx::writeHighScores, to / (std::string(w.name) + ".qsv"));
  }
  // A full set of scores, so that the seeds built on it vary only in their names.
  const std::string tenScores = "10 9 8 7 6 5 4 3 2 1\n";
  const std::pair<const char*, std::string> handMade[] = {
      {"short-scores", "100\n90\n"},
      {"text-among-scores", "100\n90\nbad\n70\n60\n50\n40\n30\n20\n10\nA\nB\n"},
      {"short-names", tenScores + "A\n*\nB\n"},
      {"names-without-line-ends", tenScores + "AB*C  d\t!"},
      {"crlf", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\nA\r\n*\r\nB\r\n"},
  };
  for (const auto& [name, text] : handMade) {
    writeFile(to / (std::string(name) + ".qsv"), Bytes(text.begin(), text.end()));
  }
}

// A recording as the game writes one: this program's own state, frames of
// input, a pause, a sound's answers and the checkpoints; then damaged copies.
void writeReplaySeeds(const fs::path& to) {
  vx::replay::Recording rec;
  rec.gameVersion = vx::replay::gameVersion();
  rec.startLevel = 7;
  rec.score = 4321;
  rec.level = 8;
  rec.state = vx::captureGameState();
  // Each frame adds a frame time and an input read. Six checkpoints (frames 59 to 359) and the two
  // events at frame 200 bring the total to 808 events.
  for (int f = 0; f < 400; ++f) {
    vx::replay::Event step;
    step.kind = vx::replay::EventKind::kFrameTime;
    step.delta = f % 3 == 0 ? 0.016666666f : 0.016666668f;
    rec.events.push_back(step);
    // Starts from the previous snapshot, so just the key and the mouse movement change between
    // frames. The key's entry is 0 for frames 0 to 19, 0x80 for 20 to 39, and so on.
    vx::replay::InputSnapshot input = rec.inputs.empty() ? rec.startInput : rec.inputs.back();
    input.keys[0xC8] = (f / 20) % 2 ? 0x80 : 0;
    input.mouseDX = f % 7 - 3;
    vx::replay::Event read;
    read.kind = vx::replay::EventKind::kInput;
    // Taken before the push, so it is the index of the snapshot added next. Taken after it, the
    // last read would point past the end, which fuzz_replay reports as a failure.
    read.input = uint32_t(rec.inputs.size());
    rec.inputs.push_back(input);
    rec.events.push_back(read);
    if (f % 60 == 59) {
      vx::replay::Event check;
      check.kind = vx::replay::EventKind::kCheckpoint;
      // Not a checksum of the state, just a spread-out value that is the same on each run. The
      // unsigned product wraps: frame 59 gives 1992887243.
      check.checksum = uint32_t(f) * 2654435761u;
      rec.events.push_back(check);
    }
    if (f == 200) {
      vx::replay::Event pause;
      pause.kind = vx::replay::EventKind::kMessage;
      pause.type = 1;
      rec.events.push_back(pause);
      vx::replay::Event answer;
      answer.kind = vx::replay::EventKind::kAnswer;
      answer.count = 2;
      answer.key = 12;
      answer.value = 1;
      rec.events.push_back(answer);
    }
  }
  // Must agree with the number of turns of the loop above.
  rec.frames = 400;
  const std::string good = vx::replay::encode(rec);
  std::string flipped = good;
  // Flips a single bit a third of the way in and leaves the length as it was.
  flipped[good.size() / 3] ^= 0x20;
  const std::pair<const char*, std::string> files[] = {
      {"game", good},
      {"cut", good.substr(0, good.size() / 2)},
      {"flipped", flipped},
      {"head-only", good.substr(0, 16)},
  };
  for (const auto& [name, bytes] : files)
    writeFile(to / (std::string(name) + ".vxr"), Bytes(bytes.begin(), bytes.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <game folder> <seed folder>\n", argv[0]);
    return 2;
  }
  const fs::path game = argv[1];
  const fs::path seeds = argv[2];
  std::error_code error;
  for (const char* target : {"bitmap", "wav", "settings", "high_scores", "replay"}) {
    // Clears old seeds first, so one that has since been renamed or dropped does not stay in the
    // corpus. The result that counts is that of create_directories, which sets `error` anew.
    fs::remove_all(seeds / target, error);
    fs::create_directories(seeds / target, error);
    if (error) {
      std::fprintf(stderr, "cannot make %s\n", (seeds / target).c_str());
      return 1;
    }
  }
  // Kept beside the corpora, so a half-finished data file never lies among the seeds.
  const fs::path work = seeds / "written";
  std::printf("Seeds in %s:\n", seeds.c_str());
  writePictureSeeds(game, seeds / "bitmap");
  writeSoundSeeds(game, seeds / "wav");
  writeSettingsSeeds(work, seeds / "settings");
  writeHighScoreSeeds(work, seeds / "high_scores");
  writeReplaySeeds(seeds / "replay");
  fs::remove_all(work, error);
  return 0;
}
