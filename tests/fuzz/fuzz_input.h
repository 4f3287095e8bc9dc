// What the fuzz targets share: a private folder for the input file, since
// every reader takes a path, and the one way a target reports a broken
// promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// A folder of this process's own, in memory (/dev/shm) where the machine has
// one, else in the temporary folder. Removed when the process exits, or by
// the next run when it crashed.
const std::string& privateFolder();

// Replaces the file at `path` with `size` bytes of `data`. No sync: the
// reader only needs to see the bytes, and the fuzz loop needs the speed.
void writeInput(const std::string& path, const uint8_t* data, size_t size);

// Reports a reader that broke what its header promises and aborts, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what);

}  // namespace fuzzing
