// Paths travel through the game as UTF-8 strings, whatever the system's own
// narrow encoding is; these turn them into filesystem paths and back.
#pragma once

#include <filesystem>
#include <string>

namespace vx {

inline std::filesystem::path fromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string toUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace vx
