/*
 * Builds one shell command that enters the folder, starts the program and redirects both outputs,
 * then has std::system run it and wait.
 */
#include <sys/wait.h>

#include <cstdlib>

#include "run_program.h"

namespace replay_test {

namespace {

// `text` in single quotes for the shell.
std::string quoted(const std::string& text) {
  std::string out = "'";
  // Single quotes allow no escape inside, so a quote closes them, adds \' and reopens them: it's
  // becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::filesystem::path& out,
               const std::filesystem::path& err) {
  std::string command = "cd " + quoted(folder.string()) + " && " + quoted(program);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " > " + quoted(out.string()) + " 2> " + quoted(err.string());
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace replay_test
