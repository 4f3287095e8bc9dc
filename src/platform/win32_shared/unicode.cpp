/*
 * Each conversion calls Windows twice, first to measure the result and then to fill a string of
 * that size.
 */
#include "platform/win32_shared/unicode.h"

#include <windows.h>

namespace plat::win {

std::wstring widen(const char* text) {
  if (text == nullptr || text[0] == '\0') return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  // 0 means the call failed, 1 a lone terminator.
  if (length <= 1) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  wide.resize(static_cast<size_t>(length) - 1);
  return wide;
}

std::string narrow(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0') return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
  // The measured length counts the terminator: L"é" measures 3 bytes and leaves 2.
  bytes.resize(static_cast<size_t>(length) - 1);
  return bytes;
}

}  // namespace plat::win
