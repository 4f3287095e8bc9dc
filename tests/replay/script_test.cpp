/*
 * Feeds short replay scripts to replay::parseScript and checks the command list it returns or the
 * error text it leaves, and looks key names up directly through replay::keyCodeByName. The parse
 * tests give the parser a fresh error string for each script and test the result before reading
 * its commands.
 */
#include <gtest/gtest.h>

#include "platform/keycodes.h"
#include "script.h"

namespace {

TEST(ReplayScript, ParsesEveryCommandInFrameOrder) {
  std::string error;
  // The state line is written first but belongs to frame 20. Finding it at c[11] shows that
  // commands are ordered by frame, not by their place in the text.
  auto script = replay::parseScript(
      "# a comment line\n"
      "20 state\n"
      "3 tap SPACE   # pressed for one frame\n"
      "5 down LEFT\n"
      "6 up A\n"
      "7 mouse -4 9\n"
      "8 button right down\n"
      "9 joy 1000 -500\n"
      "10 joybutton 2 up\n"
      "11 focus off\n"
      "12 lose-display\n"
      "13 shot out/frame.bmp\n"
      "\n",
      &error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands;
  // Eleven command lines give twelve commands, because tap becomes two; comments and the blank
  // line add none.
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[0].frame, 3);  // tap: down in its frame ...
  EXPECT_EQ(c[0].op, replay::Op::kKeyDown);
  EXPECT_EQ(c[0].a, plat::kKeySpace);
  EXPECT_EQ(c[1].frame, 4);  // ... and up in the next
  EXPECT_EQ(c[1].op, replay::Op::kKeyUp);
  EXPECT_EQ(c[2].a, plat::kKeyLeft);
  EXPECT_EQ(c[3].a, plat::kKeyA);
  EXPECT_EQ(c[4].op, replay::Op::kMouse);
  EXPECT_EQ(c[4].a, -4);
  EXPECT_EQ(c[4].b, 9);
  EXPECT_EQ(c[5].a, 1);  // right button
  EXPECT_EQ(c[5].b, 1);
  EXPECT_EQ(c[6].op, replay::Op::kJoy);
  EXPECT_EQ(c[6].b, -500);
  EXPECT_EQ(c[7].op, replay::Op::kJoyButton);
  EXPECT_EQ(c[7].b, 0);
  EXPECT_EQ(c[8].op, replay::Op::kFocus);
  EXPECT_EQ(c[8].a, 0);
  EXPECT_EQ(c[9].op, replay::Op::kLoseDisplay);
  EXPECT_EQ(c[10].path, "out/frame.bmp");
  EXPECT_EQ(c[11].op, replay::Op::kState);
  EXPECT_EQ(c[11].frame, 20);
}

TEST(ReplayScript, KnowsTheKeysTheGameReads) {
  const std::pair<const char*, uint8_t> keys[] = {
      {"SPACE", plat::kKeySpace}, {"RETURN", plat::kKeyReturn}, {"ESCAPE", plat::kKeyEscape},
      {"UP", plat::kKeyUp},       {"DOWN", plat::kKeyDown},     {"BACK", plat::kKeyBack},
      {"F1", plat::kKeyF1},       {"Z", plat::kKeyZ},           {"1", plat::kKey1},
      {"3", plat::kKey3},         {"Q", plat::kKeyQ},           {"M", plat::kKeyM},
  };
  for (auto [name, code] : keys) EXPECT_EQ(replay::keyCodeByName(name), code) << name;
  // Names are case-sensitive and carry no prefix.
  EXPECT_FALSE(replay::keyCodeByName("space"));
  EXPECT_FALSE(replay::keyCodeByName("DIK_SPACE"));
}

TEST(ReplayScript, RejectsMalformedLinesNamingThem) {
  // 1001 and joybutton 3 lie one past the values 1000 and 2 accepted above.
  const char* bad[] = {
      "x state",
      "-1 state",
      "5",
      "5 jump",
      "5 tap",
      "5 tap SPAC",
      "5 mouse 3",
      "5 button left",
      "5 button top down",
      "5 joy 1001 0",
      "5 joybutton 3 down",
      "5 focus maybe",
      "5 shot",
      "5 state now",
  };
  for (const char* line : bad) {
    std::string error;
    EXPECT_FALSE(replay::parseScript(std::string("0 state\n") + line + "\n", &error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
