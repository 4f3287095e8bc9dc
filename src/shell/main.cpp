// The game's executable: runs the program from its own folder, which holds
// "pics/", "sounds/" and "data/".
#include <filesystem>
#include <iostream>

#include "shell/main_loop.h"

int main() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) std::filesystem::current_path(self.parent_path(), error);
  if (error) std::cerr << "vorlanx: cannot find the game folder: " << error.message() << "\n";
  return vx::runProgram();
}
