// The display choices remembered across runs: full screen or a window, and
// the window's size. They live in a small text file of their own, one setting
// a line:
//
//   fullscreen yes
//   window 1024 768
//
// Unknown lines are skipped (a later version may add some); a known setting
// with a bad value, or a file that cannot be read, gives the defaults.
#pragma once

#include <sstream>
#include <string>

#include "platform/files.h"

namespace plat {

// The file's name inside the settings folder (see setSettingsFolder).
constexpr const char* kDisplaySettingsName = "display.cfg";

// Where the file is: the settings folder plus kDisplaySettingsName.
std::string displaySettingsPath();

struct DisplaySettings {
  bool fullScreen = true;
  int windowWidth = 800;
  int windowHeight = 600;

  bool operator==(const DisplaySettings&) const = default;
};

// Window sizes outside this range are taken as damage.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
constexpr int kMaxWindowSide = 16384;

inline bool parseDisplaySettings(const std::string& text, DisplaySettings* settings) {
  DisplaySettings read;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    std::string rest;
    if (key == "fullscreen") {
      std::string value;
      if (!(words >> value) || (value != "yes" && value != "no") || (words >> rest)) return false;
      read.fullScreen = value == "yes";
    } else if (key == "window") {
      int width = 0;
      int height = 0;
      if (!(words >> width >> height) || (words >> rest)) return false;
      if (width < kMinWindowWidth || height < kMinWindowHeight || width > kMaxWindowSide ||
          height > kMaxWindowSide) {
        return false;
      }
      read.windowWidth = width;
      read.windowHeight = height;
    }
  }
  *settings = read;
  return true;
}

inline std::string formatDisplaySettings(const DisplaySettings& settings) {
  return std::string("fullscreen ") + (settings.fullScreen ? "yes" : "no") + "\nwindow " +
         std::to_string(settings.windowWidth) + " " + std::to_string(settings.windowHeight) + "\n";
}

// The settings in the file at `path`; the defaults when it is missing or damaged.
inline DisplaySettings loadDisplaySettings(const char* path) {
  DisplaySettings settings;
  std::string text;
  // A few lines; anything larger than this is damage.
  constexpr size_t kMostBytes = 1 << 16;
  if (!readWhole(path, kMostBytes, &text)) return settings;
  if (!parseDisplaySettings(text, &settings)) return DisplaySettings{};
  return settings;
}

// Writes the settings to `path`, creating its folder when missing, and
// replacing the old file whole (replaceFile). False when it cannot be written.
bool saveDisplaySettings(const char* path, const DisplaySettings& settings);

}  // namespace plat
