// Text lines rendered by GDI in the game's own face, DejaVu Sans Bold: the
// font file shipped beside the program (or the one the build names) is
// loaded for this program alone, and lines are drawn anti-aliased in white on
// black into a small picture whose brightness is the coverage.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/common/backend.h"
#include "platform/files.h"
#include "platform/win32_shared/unicode.h"

#ifndef VORLANX_FONT_FILE
#define VORLANX_FONT_FILE ""
#endif

namespace plat {

namespace {

// 12 pixels to the em, as on the other systems.
constexpr int kFontPixels = 12;
constexpr const char* kFontFileName = "DejaVuSans-Bold.ttf";
constexpr const wchar_t* kFaceName = L"DejaVu Sans";

struct Face {
  HDC dc = nullptr;
  HFONT font = nullptr;
  int top = 0;  // rows above GDI's ascent, down to the line's top
  int height = 0;
};

// The face's ascent at kFontPixels to the em, rounded up as the other systems
// round it (GDI rounds it to the nearest pixel): read at 2048 pixels to the
// em, where no rounding is left to matter.
int roundedUpAscent(HDC dc) {
  constexpr int kLargeEm = 2048;
  HFONT large = CreateFontW(-kLargeEm, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                            DEFAULT_PITCH | FF_SWISS, kFaceName);
  if (large == nullptr) return 0;
  HGDIOBJ previous = SelectObject(dc, large);
  TEXTMETRICW metrics;
  const bool ok = GetTextMetricsW(dc, &metrics) != 0;
  SelectObject(dc, previous);
  DeleteObject(large);
  if (!ok) return 0;
  return (metrics.tmAscent * kFontPixels + kLargeEm - 1) / kLargeEm;
}

// The folder of the running program, with a trailing separator.
std::string programFolder() {
  const std::string path = executablePath();
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool loadFontFile() {
  for (const std::string& path :
       {programFolder() + kFontFileName, std::string(VORLANX_FONT_FILE)}) {
    if (path.empty()) continue;
    if (AddFontResourceExW(win::widen(path).c_str(), FR_PRIVATE, nullptr) > 0) return true;
  }
  return false;
}

// Opens the face on first use; without it text draws nothing.
Face* face() {
  static Face* opened = [] {
    if (!loadFontFile()) return static_cast<Face*>(nullptr);
    auto* f = new Face;  // never freed: text may be drawn until exit
    f->dc = CreateCompatibleDC(nullptr);
    f->font = CreateFontW(-kFontPixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, kFaceName);
    if (f->dc == nullptr || f->font == nullptr) return static_cast<Face*>(nullptr);
    const int ascent = roundedUpAscent(f->dc);
    TEXTMETRICW metrics;
    if (SelectObject(f->dc, f->font) == nullptr || GetTextMetricsW(f->dc, &metrics) == 0) {
      return static_cast<Face*>(nullptr);
    }
    f->top = std::clamp(ascent - static_cast<int>(metrics.tmAscent), 0, 2);
    f->height = metrics.tmHeight + f->top;
    return f;
  }();
  return opened;
}

std::mutex& faceLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

bool renderTextMask(const char* text, TextMask* out) {
  const std::lock_guard<std::mutex> hold(faceLock());
  Face* f = face();
  if (f == nullptr || text == nullptr) return false;
  const std::wstring line = win::widen(text);
  if (line.empty()) return false;
  SIZE extent{};
  if (GetTextExtentPoint32W(f->dc, line.c_str(), static_cast<int>(line.size()), &extent) == 0) {
    return false;
  }
  const int width = std::max<int>(1, extent.cx);
  const int height = std::max<int>(1, f->height);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(f->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (picture == nullptr || bits == nullptr) return false;
  HGDIOBJ previous = SelectObject(f->dc, picture);
  std::memset(bits, 0, static_cast<size_t>(width) * height * 4);
  SetBkMode(f->dc, TRANSPARENT);
  SetTextColor(f->dc, RGB(255, 255, 255));
  SetTextAlign(f->dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  const bool drawn = TextOutW(f->dc, 0, f->top, line.c_str(), static_cast<int>(line.size())) != 0;
  GdiFlush();
  if (drawn) {
    out->width = width;
    out->height = height;
    out->alpha.resize(static_cast<size_t>(width) * height);
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < out->alpha.size(); ++i) {
      // Grey text on black: every channel holds the coverage.
      out->alpha[i] = static_cast<uint8_t>((pixels[i] >> 8) & 0xFF);
    }
  }
  SelectObject(f->dc, previous);
  DeleteObject(picture);
  return drawn;
}

}  // namespace plat
