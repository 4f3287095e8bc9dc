// Any file is either refused with a message or read into a recording whose
// every input read is there, and which writes back to a file that reads the
// same again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "shell/recording.h"
#include "shell/replay_file.h"

namespace {

std::string inputPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  inputPath = fuzzing::privateFolder() + "/game.vxr";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::writeInput(inputPath, data, size);
  std::string error;
  const auto rec = vx::readRecording(inputPath, &error);
  if (!rec) {
    if (error.empty()) fuzzing::fail("a file was refused without a reason");
    return 0;
  }
  for (const vx::replay::Event& e : rec->events) {
    if (e.kind == vx::replay::EventKind::kInput && e.input >= rec->inputs.size())
      fuzzing::fail("an input read that is not there");
  }
  const std::string again = vx::replay::encode(*rec);
  const auto back = vx::replay::decode(again, rec->gameVersion, &error);
  if (!back) fuzzing::fail(("a recording does not read back: " + error).c_str());
  if (vx::replay::encode(*back) != again) fuzzing::fail("a recording reads back otherwise");
  return 0;
}
