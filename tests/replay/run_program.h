// Starts a program and waits for it: the one part of the replay tests that
// each system does its own way (run_program_posix.cpp, run_program_windows.cpp;
// the build picks one).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace replay_test {

// Runs `program` with `arguments` in the folder `folder`, its standard output
// and error written to the files `out` and `err`. The exit code, or -1 when it
// could not be started or did not end normally.
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::filesystem::path& out,
               const std::filesystem::path& err);

}  // namespace replay_test
