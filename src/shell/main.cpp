// The game's executable: runs the program from its game folder, which holds
// "pics/" and "sounds/". That is the executable's own folder in the build
// folder or a portable copy, and the installed data folder
// (VORLANX_DATA_FROM_BIN, relative to the executable) in an install.
#include <filesystem>
#include <iostream>

#include "persist/data_file.h"
#include "persist/settings.h"
#include "platform/system.h"
#include "shell/main_loop.h"

#ifndef VORLANX_DATA_FROM_BIN
#define VORLANX_DATA_FROM_BIN "../share/vorlanx"
#endif

namespace {

namespace fs = std::filesystem;

// The folder beside or above the executable that holds "pics/"; the
// executable's own folder when neither does, so that the missing pictures are
// reported as usual.
fs::path gameFolder(const fs::path& executableFolder) {
  std::error_code error;
  if (fs::is_directory(executableFolder / "pics", error)) return executableFolder;
  const fs::path installed = (executableFolder / VORLANX_DATA_FROM_BIN).lexically_normal();
  if (fs::is_directory(installed / "pics", error)) return installed;
  return executableFolder;
}

}  // namespace

int main() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) fs::current_path(gameFolder(self.parent_path()), error);
  if (error) std::cerr << "vorlanx: cannot find the game folder: " << error.message() << "\n";
  const fs::path folder = fs::current_path(error);
  if (!error) vx::setDataFolder(vx::chooseDataFolder(folder.string(), plat::userDataFolder));
  // A first start takes the starter settings shipped beside the pictures.
  vx::provideStarterSettings(vx::kStarterSettingsFile);
  // The display choice is kept beside the saves, so an install remembers it.
  plat::setSettingsFolder(vx::dataFolder());
  return vx::runProgram();
}
