// UTF-8 and the system's UTF-16, for every call into Windows: the game's
// strings are UTF-8 throughout, Windows' wide calls take any path.
#pragma once

#include <string>

namespace plat::win {

// `text` (UTF-8) as UTF-16; invalid sequences become U+FFFD.
std::wstring widen(const char* text);
inline std::wstring widen(const std::string& text) {
  return widen(text.c_str());
}

// `text` (UTF-16) as UTF-8.
std::string narrow(const wchar_t* text);
inline std::string narrow(const std::wstring& text) {
  return narrow(text.c_str());
}

}  // namespace plat::win
