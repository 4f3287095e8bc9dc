// Clock, wall time, sleeping, the message box and the player's folder on
// Win32.
#include <shlobj.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/system.h"
#include "platform/win32/internal.h"
#include "platform/win32_shared/unicode.h"

namespace plat {

bool clockFrequency(uint64_t* ticksPerSecond) {
  if (ticksPerSecond == nullptr) return false;
  LARGE_INTEGER frequency;
  // A zero frequency is refused too, so a caller that gets true can divide by it.
  if (QueryPerformanceFrequency(&frequency) == 0 || frequency.QuadPart <= 0) return false;
  *ticksPerSecond = static_cast<uint64_t>(frequency.QuadPart);
  return true;
}

// Only the difference of two readings means anything: at 10,000,000 ticks per second, 250,000
// ticks are 25 ms.
bool clockCounter(uint64_t* ticks) {
  if (ticks == nullptr) return false;
  LARGE_INTEGER counter;
  if (QueryPerformanceCounter(&counter) == 0) return false;
  *ticks = static_cast<uint64_t>(counter.QuadPart);
  return true;
}

int64_t wallClockSeconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

void sleepMilliseconds(int milliseconds) {
  // Cast to DWORD, -1 would become 4294967295, which is INFINITE, and Sleep would never return.
  if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

void messageBox(const char* text, const char* caption) {
  if (text == nullptr) text = "";
  if (caption == nullptr) caption = "";
  // The mouse is held inside the window; let it go so that the box can be
  // clicked.
  ClipCursor(nullptr);
  const std::wstring wideText = win::widen(text);
  const std::wstring wideCaption = win::widen(caption);
  // MessageBoxW returns 0 when it cannot show the box; the text then goes to stderr instead.
  if (MessageBoxW(win::window(), wideText.c_str(), wideCaption.c_str(),
                  MB_OK | MB_ICONERROR | MB_SETFOREGROUND) <= 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
  // Holds the mouse again if the window is active by now, and otherwise leaves it free.
  win::inputUpdateMouseCapture();
}

// Returns the folder as UTF-8, made if missing, or an empty string on failure.
std::string userDataFolder() {
  PWSTR roaming = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming) != S_OK) {
    // The shell wants this pointer freed even when the call fails; freeing null does nothing.
    CoTaskMemFree(roaming);
    return {};
  }
  const std::wstring folder = std::wstring(roaming) + L"\\Vorlanx";
  CoTaskMemFree(roaming);
  if (CreateDirectoryW(folder.c_str(), nullptr) == 0 && GetLastError() != ERROR_ALREADY_EXISTS) {
    return {};
  }
  return win::narrow(folder);
}

}  // namespace plat
