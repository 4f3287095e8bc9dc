// Clock, wall time, sleeping and the message box on SDL.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <sys/stat.h>

#include "platform/sdl/internal.h"
#include "platform/system.h"

namespace plat {

bool clockFrequency(uint64_t* ticksPerSecond) {
  if (ticksPerSecond == nullptr) return false;
  *ticksPerSecond = SDL_GetPerformanceFrequency();
  return *ticksPerSecond != 0;
}

bool clockCounter(uint64_t* ticks) {
  if (ticks == nullptr) return false;
  *ticks = SDL_GetPerformanceCounter();
  return true;
}

int64_t wallClockSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

void sleepMilliseconds(int milliseconds) {
  if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

void messageBox(const char* text, const char* caption) {
  if (text == nullptr) text = "";
  if (caption == nullptr) caption = "";
  // A relatively moved mouse is held by the window; let it go so that the
  // box can be clicked.
  const bool relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
  if (relative) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, sdl::displayWindow()) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
  if (relative) SDL_SetRelativeMouseMode(SDL_TRUE);
}

namespace {

// Creates `folder` and the folders above it that are missing (mode 0700, as
// the XDG base directory rules ask); true when it is a folder now.
bool makeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info;
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "$XDG_DATA_HOME/vorlanx", or "$HOME/.local/share/vorlanx" when that is not
// set or not absolute; for when SDL cannot give the folder.
std::string xdgDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/vorlanx";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/vorlanx";
  return {};
}

}  // namespace

std::string userDataFolder() {
  std::string folder;
  if (char* path = SDL_GetPrefPath("", "vorlanx")) {
    folder = path;
    SDL_free(path);
  } else {
    folder = xdgDataFolder();
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty() || !makeFolders(folder)) return {};
  return folder;
}

}  // namespace plat
