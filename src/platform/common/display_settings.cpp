/*
 * Keeps the folder displaySettingsPath builds on; saving uses the caller's path instead.
 */
#include "platform/common/display_settings.h"

#include "platform/files.h"
#include "platform/system.h"

namespace plat {
namespace {

std::string settingsFolder = "data";

}  // namespace

void setSettingsFolder(const std::string& folder) {
  // An empty name would otherwise give "/display.cfg", at the file system's root.
  settingsFolder = folder.empty() ? "data" : folder;
}

std::string displaySettingsPath() {
  return settingsFolder + "/" + kDisplaySettingsName;
}

bool saveDisplaySettings(const char* path, const DisplaySettings& settings) {
  // replaceFile's result tests true on failure, hence the negation.
  return !replaceFile(path, formatDisplaySettings(settings));
}

}  // namespace plat
