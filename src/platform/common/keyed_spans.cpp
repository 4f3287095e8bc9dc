#include "platform/common/keyed_spans.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace plat {

namespace {

// Pixels in vector registers: 16 bytes are one SSE2 register on x86-64 and
// one SIMD register in WebAssembly; 32 bytes are one AVX2 register where the
// processor has it, two 16-byte registers where not. Targets without vectors
// get plain code.
typedef uint16_t Pixels8 __attribute__((vector_size(16)));
typedef uint16_t Pixels16 __attribute__((vector_size(32)));

// N pixels of `src` that are not the key, else the ones of `dst`, into `out`.
template <typename Pixels>
[[gnu::always_inline]] inline void select(Pixels& out, const uint16_t* dst, const uint16_t* src,
                                          const Pixels& keys) {
  Pixels s, d;
  std::memcpy(&s, src, sizeof s);
  std::memcpy(&d, dst, sizeof d);
  const Pixels transparent = reinterpret_cast<Pixels>(s == keys);
  out = (s & ~transparent) | (d & transparent);
}

template <typename Pixels>
[[gnu::always_inline]] inline void store(uint16_t* dst, const Pixels& pixels) {
  std::memcpy(dst, &pixels, sizeof pixels);
}

// Keyed copy of `count` >= N pixels, N at a time: each pixel of `src` that is
// not the key, else the one at `dst`. The first and the last N are read
// before anything is stored and may overlap the N beside them, so a span of
// up to 2N pixels takes two selects and no loop, no read waits on a store that
// half covers it, and the pixels two selects cover come out the same either
// way. (Vectors go by reference: 32-byte vectors by value change the calling
// convention between AVX2 code and the rest.)
template <typename Pixels>
[[gnu::always_inline]] inline void selectSpan(uint16_t* dst, const uint16_t* src, int count,
                                              const Pixels& keys) {
  constexpr int N = sizeof(Pixels) / sizeof(uint16_t);
  Pixels first, middle, last;
  select(last, dst + count - N, src + count - N, keys);
  if (count > N) {
    select(first, dst, src, keys);
    for (int i = N; i + N < count; i += N) {
      select(middle, dst + i, src + i, keys);
      store(dst + i, middle);
    }
    store(dst, first);
  }
  store(dst + count - N, last);
}

// Plain copy of `count` >= N pixels, N at a time, in the same order.
template <typename Pixels>
[[gnu::always_inline]] inline void copySpan(uint16_t* dst, const uint16_t* src, int count) {
  constexpr int N = sizeof(Pixels) / sizeof(uint16_t);
  Pixels first, last, s;
  std::memcpy(&first, src, sizeof first);
  std::memcpy(&last, src + count - N, sizeof last);
  for (int i = N; i + N < count; i += N) {
    std::memcpy(&s, src + i, sizeof s);
    store(dst + i, s);
  }
  store(dst, first);
  store(dst + count - N, last);
}

// The rows of a keyed copy, as KeyedSpans::copy hands them on.
struct Rows {
  const KeyedSpans::Span* spans;  // the first row's
  int count;
  uint16_t* dst;
  int dstPitch;
  const uint16_t* src;
  int srcPitch;
  int left, right;  // columns of the rectangle, right - left >= N
  uint16_t key;
};

// Calls body(dst, src, a, b, solid) for each row of a keyed copy, where
// columns a .. b - 1 of the rectangle hold the row's pixels (none when
// b <= a). An unclipped copy (the rectangle is the picture's whole width)
// takes the spans as they stand.
template <bool kClipped, typename Body>
[[gnu::always_inline]] inline void forEachRow(const Rows& r, const Body& body) {
  // Kept in locals: the body's stores could otherwise alias r's fields and
  // have them read again for every row.
  const int left = r.left, right = r.right;
  const std::ptrdiff_t dstPitch = r.dstPitch, srcPitch = r.srcPitch;
  const KeyedSpans::Span* span = r.spans;
  uint16_t* dst = r.dst;
  const uint16_t* src = r.src;
  for (int rowsLeft = r.count; rowsLeft > 0; --rowsLeft, ++span, dst += dstPitch, src += srcPitch) {
    int a = span->start, b = span->end;
    if constexpr (kClipped) {
      a = std::max(a, left) - left;
      b = std::min(b, right) - left;
    }
    body(dst, src, a, b, span->solid);
  }
}

template <typename Body>
[[gnu::always_inline]] inline void forEachRow(const Rows& r, bool clipped, const Body& body) {
  if (clipped) {
    forEachRow<true>(r, body);
  } else {
    forEachRow<false>(r, body);
  }
}

// A row of a keyed copy, N pixels at a time.
template <typename Pixels>
struct VectorRow {
  static constexpr int N = sizeof(Pixels) / sizeof(uint16_t);
  uint16_t key;
  int width;  // of the rectangle, at least N

  [[gnu::always_inline]] void operator()(uint16_t* dst, const uint16_t* src, int a, int b,
                                         bool solid) const {
    if (solid && b - a >= N) {
      // No key pixel between the row's ends: copied without reading the target.
      copySpan<Pixels>(dst + a, src + a, b - a);
      return;
    }
    if (b - a < N) {
      if (b <= a) return;
      // Widened to N inside the rectangle: the key pixels it takes in leave
      // the target as it is.
      a = std::min(a, width - N);
      b = a + N;
    }
    const Pixels keys = Pixels{} + key;  // the same for every row: built once a copy
    selectSpan(dst + a, src + a, b - a, keys);
  }
};

template <typename Pixels>
[[gnu::always_inline]] inline void copyRows(const Rows& r, bool clipped) {
  const VectorRow<Pixels> row{r.key, r.right - r.left};
  forEachRow(r, clipped, row);
}

// A row too narrow for a vector: pixel by pixel.
struct NarrowRow {
  uint16_t key;

  [[gnu::always_inline]] void operator()(uint16_t* dst, const uint16_t* src, int a, int b,
                                         bool) const {
    for (int x = a; x < b; ++x) {
      if (src[x] != key) dst[x] = src[x];
    }
  }
};

void copyRowsNarrow(const Rows& r, bool clipped) {
  forEachRow(r, clipped, NarrowRow{r.key});
}

void copyRows8(const Rows& r, bool clipped) {
  copyRows<Pixels8>(r, clipped);
}
void copyRows16(const Rows& r, bool clipped) {
  copyRows<Pixels16>(r, clipped);
}

#if defined(__x86_64__)
// The same compiled for AVX2, taken where the processor has it.
__attribute__((target("avx2"))) void copyRows16Avx2(const Rows& r, bool clipped) {
  copyRows<Pixels16>(r, clipped);
}

bool avx2Allowed = true;

void copyRowsWide(const Rows& r, bool clipped) {
  static const bool avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  if (avx2 && avx2Allowed) {
    copyRows16Avx2(r, clipped);
  } else {
    copyRows16(r, clipped);
  }
}
#else
bool avx2Allowed = true;

void copyRowsWide(const Rows& r, bool clipped) {
  copyRows16(r, clipped);
}
#endif

}  // namespace

void KeyedSpans::allowAvx2(bool allowed) {
  avx2Allowed = allowed;
}

void KeyedSpans::build(const uint16_t* pixels, int width, int height, uint16_t key) {
  spans_.assign(static_cast<size_t>(height), Span{0, 0, false});
  width_ = width;
  firstRow_ = height;
  lastRow_ = 0;
  for (int y = 0; y < height; ++y) {
    const uint16_t* row = pixels + static_cast<size_t>(y) * width;
    int start = 0, end = width;
    while (start < width && row[start] == key) ++start;
    if (start == width) continue;
    while (row[end - 1] == key) --end;
    const bool solid = std::find(row + start, row + end, key) == row + end;
    spans_[y] = Span{static_cast<uint16_t>(start), static_cast<uint16_t>(end), solid};
    firstRow_ = std::min(firstRow_, y);
    lastRow_ = y + 1;
  }
  key_ = key;
  built_ = true;
}

void KeyedSpans::copy(uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int left,
                      int top, int right, int bottom) const {
  const int first = std::max(top, firstRow_);
  const int last = std::min(bottom, lastRow_);
  if (first >= last) return;
  const Rows rows{spans_.data() + first,
                  last - first,
                  dst + static_cast<std::ptrdiff_t>(first - top) * dstPitch,
                  dstPitch,
                  src + static_cast<std::ptrdiff_t>(first - top) * srcPitch,
                  srcPitch,
                  left,
                  right,
                  key_};
  const bool clipped = left != 0 || right != width_;
  const int width = right - left;
  if (width < 8) {
    copyRowsNarrow(rows, clipped);
  } else if (width < 16) {
    copyRows8(rows, clipped);
  } else {
    copyRowsWide(rows, clipped);
  }
}

bool KeyedSpans::cover(const uint16_t* src, int srcPitch, int left, int top, int right,
                       int bottom) const {
  for (int y = top; y < bottom; ++y, src += srcPitch) {
    const bool inRows = y >= firstRow_ && y < lastRow_;
    for (int x = left; x < right; ++x) {
      const bool inSpan = inRows && x >= spans_[y].start && x < spans_[y].end;
      if (src[x - left] != key_ && !inSpan) return false;
    }
  }
  return true;
}

}  // namespace plat
