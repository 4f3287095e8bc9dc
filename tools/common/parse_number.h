// Reading a number given on the command line of the tools that drive the game.
#pragma once

#include <charconv>
#include <cstring>
#include <system_error>

namespace vxtools {

// True when all of `text` is one number of T's kind, stored in `value`.
template <typename T>
bool parseNumber(const char* text, T* value) {
  const char* end = text + std::strlen(text);
  auto [stop, problem] = std::from_chars(text, end, *value);
  return problem == std::errc() && stop == end;
}

}  // namespace vxtools
