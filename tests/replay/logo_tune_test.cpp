// The logo tune lasts the logo sequence as the real program runs it, so that
// it neither restarts nor is cut before the menu's music takes over.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay_run.h"

namespace {

using replay_test::GameFolder;

// Seconds of sound in a PCM WAV file, from its format and data chunks; 0
// when they cannot be read.
double wavSeconds(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> b{std::istreambuf_iterator<char>(file), {}};
  const auto u32 = [&](size_t at) {
    return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
  };
  if (b.size() < 44) return 0;
  const uint32_t bytesPerSecond = u32(28);
  for (size_t at = 12; at + 8 <= b.size(); at += 8 + ((u32(at + 4) + 1) & ~1u))
    if (std::string(b.begin() + long(at), b.begin() + long(at) + 4) == "data")
      return bytesPerSecond > 0 ? double(u32(at + 4)) / bytesPerSecond : 0;
  return 0;
}

TEST(LogoTune, LastsTheLogoSequenceWithinAFrame) {
  GameFolder game;
  // The state of every frame round the end of the sequence, left alone.
  std::string script;
  for (int frame = 700; frame <= 860; ++frame) script += std::to_string(frame) + " state\n";
  auto r = game.run(script, "--frames 861");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The frames shown before the first state of the main menu are the
  // logos' (the tune starts in the first of them).
  int logoFrames = -1;
  for (replay_test::State& state : r.states) {
    if (state["gameState"] == 1) {
      logoFrames = int(state["frame"]);
      break;
    }
  }
  ASSERT_GT(logoFrames, 700) << "the main menu must follow the logos, and not before frame 700";
  const double sequence = logoFrames / 60.0;
  const double tune = wavSeconds(game.path() / "sounds/intro_song_8.WAV");
  std::printf("logo sequence %d frames, %.3f s; logo tune %.3f s\n", logoFrames, sequence, tune);
  EXPECT_NEAR(tune, sequence, 1 / 60.0);
}

}  // namespace
