// The review sheet: every generated picture in a grid with its path under it.
// Small pictures are enlarged by whole steps (up to four times), large ones
// shrunk to fit their cell; the cell shows black as black, so the colour-keyed
// parts stand out against the grey cell.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "output.h"
#include "screen_paint.h"

namespace assetgen {

namespace {

constexpr int kColumns = 20;
constexpr int kCellW = 136, kCellH = 128;
constexpr int kImageW = 128, kImageH = 96;
constexpr int kHeaderH = 44;
const Rgb kCellBack = rgb(40, 42, 52);
const Rgb kSheetBack = rgb(22, 24, 30);

// Area-averaged shrink of a whole picture into a w x h canvas.
Canvas shrink(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  double sx = double(src.width()) / w, sy = double(src.height()) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
      int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
      long r = 0, g = 0, b = 0, n = 0;
      for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
          Rgb p = src.at(i, j);
          r += (p >> 16) & 255;
          g += (p >> 8) & 255;
          b += p & 255;
          ++n;
        }
      out.set(x, y, rgb(int(r / n), int(g / n), int(b / n)));
    }
  return out;
}

Canvas enlarge(const Canvas& src, int k) {
  Canvas out(src.width() * k, src.height() * k);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.set(x, y, src.at(x / k, y / k));
  return out;
}

// Splits a path into at most two lines at a "/" so that each fits the cell.
std::vector<std::string> labelLines(const std::string& path, int maxWidth) {
  using screen::Face;
  const int size = 10;
  if (screen::textWidth(Face::SansCondensed, size, path) <= maxWidth) return {path};
  size_t best = std::string::npos;
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i] == '/' &&
        screen::textWidth(Face::SansCondensed, size, path.substr(0, i + 1)) <= maxWidth)
      best = i;
  if (best == std::string::npos) return {path};
  return {path.substr(0, best + 1), path.substr(best + 1)};
}

}  // namespace

Canvas contactSheet(const std::vector<std::pair<std::string, Canvas>>& pictures) {
  using screen::Face;
  int count = int(pictures.size());
  int rows = std::max(1, (count + kColumns - 1) / kColumns);
  Canvas sheet(kColumns * kCellW, kHeaderH + rows * kCellH, kSheetBack);
  char title[96];
  std::snprintf(title, sizeof title, "VORLANX  -  %d pictures", count);
  screen::drawText(sheet, Face::SansBold, 24, title, 12, 8, rgb(230, 236, 250));
  for (int k = 0; k < count; ++k) {
    const auto& [path, picture] = pictures[size_t(k)];
    int cx = (k % kColumns) * kCellW, cy = kHeaderH + (k / kColumns) * kCellH;
    sheet.fillRect(cx + 2, cy + 2, kCellW - 4, kCellH - 4, kCellBack);
    int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) continue;
    Canvas shown = picture;
    if (w > kImageW || h > kImageH) {
      double f = std::min(double(kImageW) / w, double(kImageH) / h);
      shown = shrink(picture, std::max(1, int(w * f)), std::max(1, int(h * f)));
    } else {
      int grow = std::clamp(std::min(kImageW / w, kImageH / h), 1, 4);
      if (grow > 1) shown = enlarge(picture, grow);
    }
    int px = cx + (kCellW - shown.width()) / 2, py = cy + 4 + (kImageH - shown.height()) / 2;
    // A thin frame marks the picture's extent.
    sheet.fillRect(px - 1, py - 1, shown.width() + 2, shown.height() + 2, rgb(96, 100, 124));
    sheet.paste(shown, px, py);
    int ly = cy + kImageH + 6;
    for (const std::string& line : labelLines(path, kCellW - 8)) {
      int lw = screen::textWidth(Face::SansCondensed, 10, line);
      screen::drawText(sheet, Face::SansCondensed, 10, line, cx + (kCellW - lw) / 2, ly,
                       rgb(200, 206, 222));
      ly += 11;
    }
  }
  return sheet;
}

}  // namespace assetgen
