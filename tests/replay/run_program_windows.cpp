/*
 * Starts the program with its output and error handles set to two files, waits without a time
 * limit and returns its exit code. The arguments are quoted into one command line, and the code
 * stays -1 unless both files open, the process starts and its code can be read.
 */
#include <windows.h>

#include "run_program.h"

namespace replay_test {

namespace {

// `text` in double quotes, as the C runtime splits a command line.
std::wstring quoted(const std::wstring& text) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : text) {
    if (c == L'\\') {
      ++backslashes;
      out += c;
      continue;
    }
    // Backslashes count as escapes only before a quote. The run is already written once, so adding
    // its length plus one doubles it and escapes the quote: a\"b becomes "a\\\"b".
    if (c == L'"') out.append(backslashes + 1, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes, L'\\');
  return out + L"\"";
}

HANDLE openForWriting(const std::filesystem::path& path) {
  // TRUE makes the handle inheritable, which the child needs as well as the inherit flag given to
  // CreateProcessW.
  SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::filesystem::path& out,
               const std::filesystem::path& err) {
  std::wstring line = quoted(std::filesystem::path(program).wstring());
  for (const std::string& argument : arguments) {
    line += L" " + quoted(std::filesystem::path(argument).wstring());
  }
  HANDLE output = openForWriting(out);
  HANDLE errors = openForWriting(err);
  int code = -1;
  if (output != INVALID_HANDLE_VALUE && errors != INVALID_HANDLE_VALUE) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    const std::wstring where = folder.wstring();
    // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, where.c_str(),
                       &startup, &process) != 0) {
      WaitForSingleObject(process.hProcess, INFINITE);
      DWORD exitCode = 0;
      if (GetExitCodeProcess(process.hProcess, &exitCode) != 0) code = static_cast<int>(exitCode);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
  }
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
  return code;
}

}  // namespace replay_test
