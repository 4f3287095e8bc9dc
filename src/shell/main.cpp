// The game's executable: runs the program from its game folder, which holds
// "pics/" and "sounds/". That is the executable's own folder in the build
// folder or a portable copy, and the installed data folder
// (VORLANX_DATA_FROM_BIN, relative to the executable) in an install.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "persist/data_file.h"
#include "persist/settings.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shell/main_loop.h"
#include "shell/recording.h"
#include "shell/utf8_path.h"

#ifndef VORLANX_DATA_FROM_BIN
#define VORLANX_DATA_FROM_BIN "../share/vorlanx"
#endif

namespace {

namespace fs = std::filesystem;

// A portable game: the executable beside its "pics/" (the build folder, a
// copy of it).
bool isPortable(const fs::path& executableFolder) {
  std::error_code error;
  return fs::is_directory(executableFolder / "pics", error);
}

// The folder beside or above the executable that holds "pics/"; the
// executable's own folder when neither does, so that the missing pictures are
// reported as usual.
fs::path gameFolder(const fs::path& executableFolder) {
  std::error_code error;
  if (isPortable(executableFolder)) return executableFolder;
  const fs::path installed = (executableFolder / VORLANX_DATA_FROM_BIN).lexically_normal();
  if (fs::is_directory(installed / "pics", error)) return installed;
  return executableFolder;
}

}  // namespace

int main(int argc, char** argv) {
  // vorlanx --play FILE shows a recorded game and ends.
  std::optional<vx::replay::Recording> recording;
  if (argc == 3 && std::string(argv[1]) == "--play") {
    std::string why;
    recording = vx::readRecording(argv[2], &why);
    if (!recording) {
      std::cerr << "vorlanx: " << argv[2] << ": " << why << "\n";
      return 1;
    }
  } else if (argc > 1) {
    std::cerr << "usage: vorlanx [--play RECORDING]\n";
    return 2;
  }
  std::error_code error;
  const fs::path self = vx::fromUtf8(plat::executablePath());
  if (self.empty()) error = std::make_error_code(std::errc::no_such_file_or_directory);
  if (!error) fs::current_path(gameFolder(self.parent_path()), error);
  if (error) std::cerr << "vorlanx: cannot find the game folder: " << error.message() << "\n";
  const fs::path folder = fs::current_path(error);
  // Only a portable game keeps its saves beside itself; an installed one, or
  // one whose pictures are missing, never writes into its own folders.
  if (!error) {
    vx::setDataFolder(vx::chooseDataFolder(vx::toUtf8(folder), plat::userDataFolder,
                                           isPortable(self.parent_path())));
  }
  // A first start takes the starter settings shipped beside the pictures.
  vx::provideStarterSettings(vx::kStarterSettingsFile);
  // The display choice is kept beside the saves, so an install remembers it.
  plat::setSettingsFolder(vx::dataFolder());
  if (recording) vx::playThenQuit(std::move(*recording));
  return vx::runProgram();
}
