// The real program driven through the replay runner.
#include <gtest/gtest.h>

#include <fstream>

#include "bmp_file.h"
#include "platform/video.h"
#include "replay_run.h"

namespace {

using replay_test::GameFolder;

// A shot read back as 5-6-5 pixels.
struct Shot {
  // Owns the surface it loads and destroys it at scope end. at() reads the pixels without a null
  // check, so a test must assert surface first.
  explicit Shot(const std::string& path) : surface(plat::bitmapLoad(path.c_str())) {}
  ~Shot() { plat::surfaceDestroy(surface); }
  // Rows are taken as exactly 800 pixels wide: (80, 60) is element 60 * 800 + 80 = 48080. Neither
  // coordinate is range-checked.
  uint16_t at(int x, int y) const { return plat::surfacePixels(surface)[y * 800 + x]; }
  plat::PixelSurface* surface;
};

// A file that cannot be opened gives an empty string rather than an error, so callers check the
// size before relying on the bytes.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProgramTest, LogosShowInTurnThenTheMainMenuFollows) {
  GameFolder game;
  auto r = game.run("0 state\n200 shot firm.bmp\n600 shot studio.bmp\n900 state\n", "--frames 901");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u) << r.out;
  EXPECT_EQ(r.states[0]["gameState"], 2);
  EXPECT_EQ(r.states[1]["gameState"], 1);
  EXPECT_EQ(r.states[1]["menuSelection"], 1);

  const char* logos[] = {"pics/logo/tw/twlogo1.bmp", "pics/logo/qmk/qmklogo.bmp"};
  const char* shots[] = {"firm.bmp", "studio.bmp"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(shots[i]);
    Shot shot((game.path() / shots[i]).string());
    ASSERT_NE(shot.surface, nullptr);
    plat::PixelSurface* logo = plat::bitmapLoad((game.path() / logos[i]).string().c_str());
    ASSERT_NE(logo, nullptr);
    // The logo, opaque at (80, 60), on black.
    for (int y = 0; y < 480; y += 7)
      for (int x = 0; x < 640; x += 7)
        ASSERT_EQ(shot.at(80 + x, 60 + y), plat::surfacePixels(logo)[y * 640 + x]) << x << "," << y;
    // The 640 by 480 logo covers x 80 to 719 and y 60 to 539, so these four points each lie one
    // pixel beyond a different edge.
    EXPECT_EQ(shot.at(79, 300), 0);
    EXPECT_EQ(shot.at(720, 300), 0);
    EXPECT_EQ(shot.at(400, 59), 0);
    EXPECT_EQ(shot.at(400, 540), 0);
    plat::surfaceDestroy(logo);
  }
}

// 120 frames make two seconds, so 0.25 s is 15 frames: the tap at 5 comes too early, the one at 30
// counts.
TEST(ProgramTest, SpaceSkipsTheLogosOnlyAfterTheRepeatDelay) {
  GameFolder game;
  auto r = game.run("5 tap SPACE\n7 state\n30 tap SPACE\n32 state\n", "--frames 33");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u) << r.out;
  EXPECT_EQ(r.states[0]["gameState"], 2);  // 0.25 s have not passed yet
  EXPECT_EQ(r.states[1]["gameState"], 1);
}

TEST(ProgramTest, HeldEscapeActsOnceAndShowsNoFrames) {
  GameFolder game;
  // Script times go on while no frame is shown, but --frames counts shown frames only. That is how
  // the step at 220 is still reached under a limit of 100.
  auto r =
      game.run("9 state\n10 down ESCAPE\n60 state\n200 up ESCAPE\n220 state\n", "--frames 100");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 3u) << r.out;
  // One action: logos to main menu. A second one would have ended the program.
  EXPECT_EQ(r.states[0]["gameState"], 2);
  EXPECT_EQ(r.states[1]["gameState"], 1);
  EXPECT_EQ(r.states[1]["frame"], r.states[0]["frame"]);
  EXPECT_EQ(r.states[2]["gameState"], 1);
}

TEST(ProgramTest, EscapeInTheMainMenuEndsTheProgram) {
  GameFolder game;
  // With no frame limit given, the second tap has to end the run; the first only leaves the logos.
  auto r = game.run("10 tap ESCAPE\n20 tap ESCAPE\n500 state\n", "");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.states.empty()) << r.out;  // gone before frame 500
  EXPECT_EQ(r.err.find("no frame shown"), std::string::npos) << r.err;
}

TEST(ProgramTest, NoFrameRunsWhileThePlayerIsAway) {
  GameFolder game;
  auto r = game.run("10 focus off\n30 state\n100 state\n120 focus on\n160 state\n", "--frames 80");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.states.size(), 3u) << r.out;
  EXPECT_EQ(r.states[0]["frame"], r.states[1]["frame"]);
  // One frame of slack for the moment the focus goes.
  EXPECT_LE(r.states[0]["frame"], 11);
  // 40 script steps lie between the focus returning at 120 and this state at 160; at least 30 must
  // have shown a frame.
  EXPECT_GE(r.states[2]["frame"], r.states[1]["frame"] + 30);
  EXPECT_EQ(r.states[2]["gameState"], 2);
}

TEST(ProgramTest, PicturesComeBackAfterTheDisplayWasLost) {
  GameFolder game;
  auto lost = game.run("200 lose-display\n205 shot lost.bmp\n", "--frames 210");
  ASSERT_EQ(lost.exitCode, 0) << lost.err;
  auto plain = game.run("205 shot plain.bmp\n", "--frames 210");
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const std::string a = fileBytes(game.path() / "lost.bmp");
  // Without this check two missing shots would both read as empty and compare equal.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, fileBytes(game.path() / "plain.bmp"));
}

TEST(ProgramTest, RunEndsAfterTheGivenFrames) {
  GameFolder game;
  auto r = game.run("0 state\n", "--frames 50");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no frame shown"), std::string::npos);
}

TEST(ProgramTest, ARunWithoutFramesEndsAndSaysSo) {
  GameFolder game;
  // Unfocused, the program shows no frames and can't reach the limit, so the runner has to give up
  // by itself, still with exit code 0.
  auto r = game.run("10 focus off\n", "--frames 100000");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find("no frame shown"), std::string::npos) << r.err;
}

TEST(ProgramTest, ScriptErrorsStopTheRunBeforeItStarts) {
  GameFolder game;
  auto r = game.run("0 state\n5 jump\n", "");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  // The valid first line printed no state either, so the whole script is checked before any of it
  // runs.
  EXPECT_TRUE(r.states.empty());
}

TEST(ProgramTest, AudioCaptureRecordsTheLogoTune) {
  GameFolder game;
  auto r = game.run("", "--frames 120 --audio tune.wav");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string wav = fileBytes(game.path() / "tune.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // Two seconds of 16-bit stereo at 44100 per second, give or take a frame.
  const double seconds = double(wav.size() - 44) / (44100 * 4);
  EXPECT_NEAR(seconds, 2.0, 0.05);
  int loudest = 0;
  // Samples start after the 44 header bytes, low byte first. Bytes 0x18 0xFC join to 0xFC18, which
  // as int16_t is -1000, so loudness 1000.
  for (size_t i = 44; i + 1 < wav.size(); i += 2)
    loudest =
        std::max(loudest, std::abs(int(int16_t(uint8_t(wav[i]) | (uint8_t(wav[i + 1]) << 8)))));
  EXPECT_GT(loudest, 1000);
}

}  // namespace
