// The game's small files on Windows: written to a new file beside the old
// one, flushed to the disk, then moved over it in one step (MoveFileExW),
// so a crash or a full disk never leaves half a file. Every path goes
// through the wide calls, so folders with any name work.
#include "platform/files.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "platform/win32_shared/unicode.h"

namespace plat {

namespace {

// The errors a player can meet, as the portable codes the game reports.
std::error_code fromWindows(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return make_error_code(std::errc::permission_denied);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return make_error_code(std::errc::file_exists);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return make_error_code(std::errc::no_space_on_device);
    case ERROR_DIRECTORY:
      return make_error_code(std::errc::not_a_directory);
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
      return make_error_code(std::errc::filename_too_long);
    default:
      return make_error_code(std::errc::io_error);
  }
}

std::error_code lastError() {
  return fromWindows(GetLastError());
}

bool isSeparator(wchar_t c) {
  return c == L'/' || c == L'\\';
}

// The folder part of `path`, empty for none.
std::wstring folderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  if (slash == std::wstring::npos) return {};
  if (slash == 0) return path.substr(0, 1);
  if (slash == 2 && path[1] == L':') return path.substr(0, 3);  // "C:\"
  return path.substr(0, slash);
}

// Creates `folder` and the folders above it where they are missing.
std::error_code makeFolder(const std::wstring& folder) {
  if (folder.empty()) return {};
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
               ? std::error_code()
               : make_error_code(std::errc::not_a_directory);
  }
  const std::wstring parent = folderOf(folder);
  if (!parent.empty() && parent != folder && !isSeparator(parent.back())) {
    if (std::error_code error = makeFolder(parent)) return error;
  }
  if (CreateDirectoryW(folder.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS) {
    return {};
  }
  return lastError();
}

bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// Writes `contents` to a new file beside `path`, named after the path, this
// process and a count, so that no other writer uses the same name.
std::error_code writeTemporary(const std::wstring& path, std::string_view contents,
                               std::wstring* temporary) {
  static std::atomic<unsigned> count{0};
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
    *temporary = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(count++) + L".tmp";
    file = CreateFileW(temporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return lastError();
  }
  if (file == INVALID_HANDLE_VALUE) return make_error_code(std::errc::file_exists);
  std::error_code error;
  if (!writeAll(file, contents) || FlushFileBuffers(file) == 0) error = lastError();
  if (CloseHandle(file) == 0 && !error) error = lastError();
  if (error) DeleteFileW(temporary->c_str());
  return error;
}

std::error_code writeFile(const char* path, std::string_view contents, bool replace) {
  if (path == nullptr || path[0] == '\0') return make_error_code(std::errc::invalid_argument);
  const std::wstring target = win::widen(path);
  if (std::error_code error = makeFolder(folderOf(target))) return error;
  if (!replace && GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return make_error_code(std::errc::file_exists);
  }
  std::wstring temporary;
  if (std::error_code error = writeTemporary(target, contents, &temporary)) return error;
  // Without MOVEFILE_REPLACE_EXISTING the move fails when something is at
  // the path, in the same step as the check.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(temporary.c_str(), target.c_str(), flags) != 0) return {};
  const std::error_code error = lastError();
  DeleteFileW(temporary.c_str());
  return error;
}

}  // namespace

std::error_code replaceFile(const char* path, std::string_view contents) {
  return writeFile(path, contents, true);
}

std::error_code createFile(const char* path, std::string_view contents) {
  return writeFile(path, contents, false);
}

std::error_code checkPlainFile(const char* path) {
  if (path == nullptr) return make_error_code(std::errc::invalid_argument);
  const DWORD attributes = GetFileAttributesW(win::widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return make_error_code(std::errc::is_a_directory);
  }
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
    return make_error_code(std::errc::invalid_argument);
  return {};
}

bool folderUsable(const char* folder) {
  if (folder == nullptr) return false;
  const std::wstring wide = win::widen(folder);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return CreateDirectoryW(wide.c_str(), nullptr) != 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  // Windows tells whether a file may be made only by making one: the rights
  // of a folder (Program Files) are not in its attributes.
  const std::wstring probe = wide + L"\\.vorlanx-probe-" + std::to_wstring(GetCurrentProcessId());
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// _wfopen takes any name; fopen only names in the ANSI code page, which is
// UTF-8 only on Windows 10 1903 and later with the program's manifest.
ReadFile openRead(const char* path) {
  return ReadFile(path != nullptr ? _wfopen(win::widen(path).c_str(), L"rb") : nullptr);
}

std::string executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return win::narrow(path);
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace plat
