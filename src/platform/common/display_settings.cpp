#include "platform/common/display_settings.h"

#include <cstdio>
#include <filesystem>

#include "platform/system.h"

namespace plat {
namespace {

std::string settingsFolder = "data";

}  // namespace

void setSettingsFolder(const std::string& folder) {
  settingsFolder = folder.empty() ? "data" : folder;
}

std::string displaySettingsPath() {
  return settingsFolder + "/" + kDisplaySettingsName;
}

bool saveDisplaySettings(const char* path, const DisplaySettings& settings) {
  namespace fs = std::filesystem;
  const fs::path target = path;
  std::error_code error;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  const std::string temporary = target.string() + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << formatDisplaySettings(settings);
    file.flush();
    if (!file) {
      file.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace plat
