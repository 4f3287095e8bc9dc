// A colour-keyed picture described row by row: the span from each row's first
// to its last pixel that is not the colour key. A keyed copy visits only those
// spans and selects, 8 or 16 pixels at a time, between the picture's pixel and
// the target's by comparing with the key, so a row costs the same whether it
// holds one long run or many short ones (explosions hold dozens), with no
// branch per run; a span with no key pixel inside is copied without reading
// the target. Private to the surface code.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

class KeyedSpans {
 public:
  // Describes the width x height pixels (row after row) for `key`.
  void build(const uint16_t* pixels, int width, int height, uint16_t key);

  // True when built for `key` and not dropped since.
  bool describe(uint16_t key) const { return built_ && key_ == key; }

  // Marks the spans out of date; their storage is kept for the next build.
  void drop() { built_ = false; }

  // Copies the pixels of rows top .. bottom - 1, columns left .. right - 1,
  // that are not the key. `src` is the pixel at (left, top) of the pixels the
  // spans were built from (or of a copy of that rectangle), `dst` where it
  // goes; the two must not overlap.
  void copy(uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int left, int top,
            int right, int bottom) const;

  // True when, within that rectangle of `src` (as for copy), every pixel that
  // is not the key lies inside its row's span. For checks in debug builds: a
  // write through a pointer kept across copies would make it false.
  bool cover(const uint16_t* src, int srcPitch, int left, int top, int right, int bottom) const;

  // Asks the processor to fetch the span of row `row`.
  void prefetch(int row) const { __builtin_prefetch(spans_.data() + row); }

  // For tests: false makes the copies take the portable code even where the
  // processor has AVX2.
  static void allowAvx2(bool allowed);

  struct Span {
    uint16_t start, end;  // columns start .. end - 1 of the row; empty when equal
    bool solid;           // no key pixel between them
  };

 private:
  // What a copy reads first, the vector's start pointer last: inside a
  // surface's record they share its first cache line.
  int width_ = 0;     // of the picture
  int firstRow_ = 0;  // rows firstRow_ .. lastRow_ - 1 hold every span that is not empty
  int lastRow_ = 0;
  uint16_t key_ = 0;
  bool built_ = false;
  std::vector<Span> spans_;  // one for each row
};

}  // namespace plat
