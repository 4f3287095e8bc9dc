#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>
#include <unistd.h>

namespace fuzzing {

namespace {

void removeFolder() {
  std::error_code error;
  std::filesystem::remove_all(privateFolder(), error);
}

// A run that crashes leaves its folder behind, as it ends without running
// removeFolder. The folders are named by process, so those of processes that
// have ended can go.
void removeFoldersOfEndedRuns(const std::filesystem::path& base) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(base, error), end; !error && it != end;
       it.increment(error)) {
    int pid = 0;
    int parsed = 0;
    const std::string name = it->path().filename().string();
    std::sscanf(name.c_str(), "vorlanx-fuzz-%d-%n", &pid, &parsed);
    if (parsed == 0) continue;
    std::error_code ignored;
    if (!std::filesystem::exists("/proc/" + std::to_string(pid), ignored)) {
      std::filesystem::remove_all(it->path(), ignored);
    }
  }
}

std::string makeFolder() {
  std::error_code error;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, error)) {
    base = std::filesystem::temp_directory_path(error);
  }
  removeFoldersOfEndedRuns(base);
  std::string pattern = (base / ("vorlanx-fuzz-" + std::to_string(getpid()) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a private temporary folder");
  std::atexit(removeFolder);
  return pattern;
}

}  // namespace

const std::string& privateFolder() {
  // Never destroyed, so that removeFolder can still read it at exit.
  static const std::string* folder = new std::string(makeFolder());
  return *folder;
}

void writeInput(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) fail("cannot write the input file");
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) fail("cannot write the input file");
}

void fail(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::abort();
}

}  // namespace fuzzing
