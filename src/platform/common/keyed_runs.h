// A colour-keyed picture kept as runs: each row as the spans of pixels that
// are not the colour key, so that a keyed copy moves every span as a block
// instead of testing every pixel. Private to the surface code.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

class KeyedRuns {
 public:
  // Describes the width x height pixels (row after row) for `key`.
  void build(const uint16_t* pixels, int width, int height, uint16_t key);

  // True when built for `key` and not dropped since.
  bool describe(uint16_t key) const { return built_ && key_ == key; }

  // Marks the runs out of date; their storage is kept for the next build.
  void drop() { built_ = false; }

  // Copies the pixels of rows top .. bottom - 1, columns left .. right - 1,
  // that are not the key. `src` is the pixel at (left, top) of the pixels the
  // runs were built from (or of a copy of that rectangle), `dst` where it goes.
  void copy(uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int left, int top,
            int right, int bottom) const;

  // True when, within that rectangle of `src` (as for copy), the runs cover
  // exactly the pixels that are not the key. For checks in debug builds: a
  // write through a pointer kept across copies would make it false.
  bool cover(const uint16_t* src, int srcPitch, int left, int top, int right, int bottom) const;

 private:
  struct Run {
    uint16_t start, end;  // columns start .. end - 1 of the row
  };
  std::vector<Run> runs_;           // row after row, left to right
  std::vector<uint32_t> rowFirst_;  // index of each row's first run; one more at the end
  uint16_t key_ = 0;
  bool built_ = false;
};

}  // namespace plat
