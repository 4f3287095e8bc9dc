// Random scenes drawn twice: by the surfaces, and by plain pixel loops that
// follow the copy rules one pixel at a time. Every result and every pixel of
// every surface must agree after each step. The scenes keep pictures alive
// across many draws while their pixels change under them (writes through the
// pixel accessor, mirroring, new colour keys, copies and text onto them, loss
// and restore), which is where a keyed copy that keeps old runs goes wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "platform/common/keyed_spans.h"
#include "platform/headless/headless.h"
#include "platform/result.h"
#include "platform/video.h"

namespace {

using plat::PixelSurface;
using plat::Rect;

// A surface as the plain loops keep it.
struct Model {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
  bool hasKey = false;
  uint16_t key = 0;
  bool lost = false;

  uint16_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

bool inside(const Rect& r, int width, int height) {
  return r.left < r.right && r.top < r.bottom && r.left >= 0 && r.top >= 0 && r.right <= width &&
         r.bottom <= height;
}

int modelFill(Model& t, const Rect* area, uint16_t colour) {
  if (t.lost) return plat::kErrSurfaceLost;
  Rect r{0, 0, t.width, t.height};
  if (area != nullptr) {
    if (area->left >= area->right || area->top >= area->bottom) return plat::kErrInvalidRect;
    r = *area;
  }
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, t.height); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, t.width); ++x) t.at(x, y) = colour;
  return plat::kOk;
}

int modelCopy(Model& t, int x, int y, Model& s, const Rect& from, bool keyed) {
  if (t.lost || s.lost) return plat::kErrSurfaceLost;
  if (!inside(from, s.width, s.height)) return plat::kErrInvalidRect;
  const int w = from.right - from.left, h = from.bottom - from.top;
  if (!inside(Rect{x, y, x + w, y + h}, t.width, t.height)) return plat::kErrInvalidRect;
  // A surface copied onto itself reads the pixels as they were.
  const std::vector<uint16_t> before = &s == &t ? s.pixels : std::vector<uint16_t>();
  const std::vector<uint16_t>& read = &s == &t ? before : s.pixels;
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) {
      const uint16_t p = read[size_t(from.top + dy) * s.width + from.left + dx];
      if (!(keyed && s.hasKey && p == s.key)) t.at(x + dx, y + dy) = p;
    }
  return plat::kOk;
}

int modelStretch(Model& t, const Rect& to, Model& s, const Rect& from, bool keyed) {
  if (t.lost || s.lost) return plat::kErrSurfaceLost;
  if (to.left >= to.right || to.top >= to.bottom || from.left >= from.right ||
      from.top >= from.bottom) {
    return plat::kErrInvalidRect;
  }
  const std::vector<uint16_t> before = &s == &t ? s.pixels : std::vector<uint16_t>();
  const std::vector<uint16_t>& read = &s == &t ? before : s.pixels;
  const int64_t fw = from.right - from.left, fh = from.bottom - from.top;
  const int64_t tw = to.right - to.left, th = to.bottom - to.top;
  for (int dy = std::max(to.top, 0); dy < std::min(to.bottom, t.height); ++dy)
    for (int dx = std::max(to.left, 0); dx < std::min(to.right, t.width); ++dx) {
      const int64_t sx = from.left + ((2 * (dx - int64_t(to.left)) + 1) * fw) / (2 * tw);
      const int64_t sy = from.top + ((2 * (dy - int64_t(to.top)) + 1) * fh) / (2 * th);
      if (sx < 0 || sx >= s.width || sy < 0 || sy >= s.height) continue;
      const uint16_t p = read[size_t(sy) * s.width + size_t(sx)];
      if (!(keyed && s.hasKey && p == s.key)) t.at(dx, dy) = p;
    }
  return plat::kOk;
}

class SurfaceSceneTest : public ::testing::Test {
 protected:
  static constexpr int kTarget = 0;  // the "screen"; the others are pictures
  static constexpr int kPictures = 4;

  void SetUp() override { plat::headless::reset(); }
  void TearDown() override {
    for (PixelSurface* s : real_) plat::surfaceDestroy(s);
  }

  uint16_t colour() {
    // Few distinct values, so that keys, picture pixels and fills meet often.
    static const uint16_t kColours[] = {0, 0, 0, 0xF800, 0x07E0, 0x001F, 0x1234, 0xFFFF};
    return kColours[pick(0, 7)];
  }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void make(int w, int h) {
    real_.push_back(plat::surfaceCreate(w, h));
    ASSERT_NE(real_.back(), nullptr);
    models_.push_back(Model{w, h, std::vector<uint16_t>(size_t(w) * h, 0)});
  }

  // Writes through the pixel accessor: spans of one colour, long and short.
  void paint(int i) {
    Model& m = models_[i];
    const int spans = pick(1, 3 * m.height);
    for (int n = 0; n < spans; ++n) {
      const int y = pick(0, m.height - 1);
      const int x = pick(0, m.width - 1);
      const int length = std::min(m.width - x, pick(0, 3) == 0 ? pick(1, 100) : pick(1, 9));
      const uint16_t c = colour();
      for (int k = 0; k < length; ++k) {
        plat::surfacePixels(real_[i])[y * m.width + x + k] = c;
        m.at(x + k, y) = c;
      }
    }
  }

  Rect randomRect(const Model& m) {
    switch (pick(0, 5)) {
      case 0:  // the whole surface
        return Rect{0, 0, m.width, m.height};
      case 1: {  // a frame of a grid, as sprites cut their sheets
        const int fw = pick(1, m.width), fh = pick(1, m.height);
        const int column = pick(0, m.width / fw - 1), row = pick(0, m.height / fh - 1);
        return Rect{column * fw, row * fh, column * fw + fw, row * fh + fh};
      }
      case 2:  // anything, valid or not
        return Rect{pick(-5, m.width + 5), pick(-5, m.height + 5), pick(-5, m.width + 5),
                    pick(-5, m.height + 5)};
      default: {  // a rectangle inside
        const int left = pick(0, m.width - 1), top = pick(0, m.height - 1);
        return Rect{left, top, pick(left + 1, m.width), pick(top + 1, m.height)};
      }
    }
  }

  // One copy, stretch, fill or change, done on both sides.
  void step() {
    const int s = pick(0, kPictures);  // the target may be a source too
    const int t = pick(0, 3) == 0 ? pick(0, kPictures) : kTarget;
    touched_ = {s, t};
    touchedAll_ = false;
    PixelSurface* const rs = real_[s];
    PixelSurface* const rt = real_[t];
    Model& ms = models_[s];
    Model& mt = models_[t];
    switch (pick(0, 15)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: {  // a copy at any point, mostly keyed
        Rect from = randomRect(ms);
        int x = pick(-60, mt.width + 10), y = pick(-40, mt.height + 10);
        if (pick(0, 1) == 0) {  // cut to the target first, as clipped draws do
          if (x < 0) {
            from.left -= x;
            x = 0;
          }
          if (y < 0) {
            from.top -= y;
            y = 0;
          }
          from.right = std::min(from.right, from.left + mt.width - x);
          from.bottom = std::min(from.bottom, from.top + mt.height - y);
        }
        const bool keyed = pick(0, 4) != 0;
        ASSERT_EQ(plat::surfaceCopy(rt, x, y, rs, from, keyed),
                  modelCopy(mt, x, y, ms, from, keyed));
        break;
      }
      case 5: {
        const Rect to{pick(-20, mt.width), pick(-20, mt.height), pick(-20, mt.width + 20),
                      pick(-20, mt.height + 20)};
        const Rect from = randomRect(ms);
        const bool keyed = pick(0, 1) == 0;
        ASSERT_EQ(plat::surfaceStretch(rt, to, rs, from, keyed),
                  modelStretch(mt, to, ms, from, keyed));
        break;
      }
      case 6: {
        const uint16_t c = colour();
        if (pick(0, 1) == 0) {
          ASSERT_EQ(plat::surfaceFill(rt, nullptr, c), modelFill(mt, nullptr, c));
        } else {
          const Rect area{pick(-10, mt.width), pick(-10, mt.height), pick(-10, mt.width + 10),
                          pick(-10, mt.height + 10)};
          ASSERT_EQ(plat::surfaceFill(rt, &area, c), modelFill(mt, &area, c));
        }
        break;
      }
      case 7:
      case 8:
      case 10:
        if (!ms.lost) paint(s);
        break;
      case 9: {
        const uint16_t key = colour();
        plat::surfaceSetColorKey(rs, key);
        ms.hasKey = true;
        ms.key = key;
        break;
      }
      case 11: {  // text on a picture: the model takes what the text left
        if (ms.lost || plat::textBegin(rs) != plat::kOk) break;
        plat::textDraw(rs, pick(-10, ms.width), pick(-10, ms.height), 0x00FFFFFF, "Vx");
        ASSERT_EQ(plat::textEnd(rs), plat::kOk);
        const uint16_t* drawn = plat::surfacePixels(static_cast<const PixelSurface*>(rs));
        ms.pixels.assign(drawn, drawn + ms.pixels.size());
        break;
      }
      case 12:
        if (pick(0, 3) != 0) break;  // a loss now and then
        plat::surfacesMarkAllLost();
        touchedAll_ = true;
        for (Model& m : models_) {
          m.lost = true;
          std::fill(m.pixels.begin(), m.pixels.end(), 0);
        }
        break;
      default:  // restored, and (half the time) its picture put back
        ASSERT_EQ(plat::surfaceRestore(rs), plat::kOk);
        if (ms.lost) std::fill(ms.pixels.begin(), ms.pixels.end(), 0);
        ms.lost = false;
        if (pick(0, 1) == 0) paint(s);
        break;
    }
  }

  // Compares the surfaces the last step touched (every one when `all`).
  void expectSame(int scene, int stepIndex, bool all = false) {
    for (int i = 0; i < int(real_.size()); ++i) {
      if (!all && !touchedAll_ && i != touched_[0] && i != touched_[1]) continue;
      const Model& m = models_[i];
      const uint16_t* pixels = plat::surfacePixels(static_cast<const PixelSurface*>(real_[i]));
      if (std::memcmp(m.pixels.data(), pixels, m.pixels.size() * sizeof(uint16_t)) == 0) continue;
      const auto differs = std::mismatch(m.pixels.begin(), m.pixels.end(), pixels);
      if (differs.first == m.pixels.end()) continue;
      const size_t at = size_t(differs.first - m.pixels.begin());
      FAIL() << "scene " << scene << ", step " << stepIndex << ": surface " << i << " pixel ("
             << at % m.width << ", " << at / m.width << ") is " << *differs.second
             << ", plain loops give " << *differs.first;
    }
  }

  std::mt19937 random_;
  std::array<int, 2> touched_{};  // the surfaces the last step may have changed
  bool touchedAll_ = false;
  std::vector<PixelSurface*> real_;
  std::vector<Model> models_;
};

TEST_F(SurfaceSceneTest, FastPathsDrawWhatPlainLoopsDraw) {
  // Keyed copies take AVX2 code where the processor has it: the portable
  // code is drawn with too.
  for (const bool avx2 : {true, false}) {
    plat::KeyedSpans::allowAvx2(avx2);
    for (int scene = 0; scene < 30; ++scene) {
      random_.seed(7919u * scene + 1);
      for (PixelSurface* s : real_) plat::surfaceDestroy(s);
      real_.clear();
      models_.clear();
      make(128, 80);
      paint(kTarget);  // something under the pictures, for key pixels to leave alone
      // One picture of each width the keyed copies treat apart: narrower than
      // a vector, one vector of 8, vectors of 16 for spans up to two of them,
      // and longer.
      constexpr std::array<std::array<int, 2>, kPictures> kWidths{
          {{1, 7}, {8, 15}, {16, 32}, {33, 100}}};
      for (int i = 0; i < kPictures; ++i) {
        ASSERT_NO_FATAL_FAILURE(make(pick(kWidths[i][0], kWidths[i][1]), pick(1, 30)));
        paint(i + 1);
        if (pick(0, 3) != 0) {
          plat::surfaceSetColorKey(real_.back(), 0);
          models_.back().hasKey = true;
        }
      }
      for (int n = 0; n < 200; ++n) {
        ASSERT_NO_FATAL_FAILURE(step()) << "scene " << scene << ", step " << n << ", avx2 " << avx2;
        ASSERT_NO_FATAL_FAILURE(expectSame(scene, n)) << "avx2 " << avx2;
      }
      ASSERT_NO_FATAL_FAILURE(expectSame(scene, 200, true)) << "avx2 " << avx2;
    }
  }
  plat::KeyedSpans::allowAvx2(true);
}

}  // namespace
