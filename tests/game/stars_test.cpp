// The background stars: seeding, drift with wrap-around at the edges,
// twinkling and drawing.
#include "game/stars.h"
#include "game_pictures.h"

#include <gtest/gtest.h>

#include <set>

#include "catalogue/picture_catalogue.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {
namespace {

// Zeroed stars have kind 0, which neither moves nor is drawn, so a test fills in just the stars it
// needs.
class StarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Star& s : stars) s = Star{};
    frameDelta = 0;
  }
};

// Seeds the generator twice with the same value and repeats the draws by hand. The order of the
// checks in the loop is therefore the order of the draws in seedStarfield, and swapping two of
// them breaks the test.
TEST_F(StarTest, SeedingDrawsEachStarInOrder) {
  seedRandom(31);
  seedStarfield();
  // The draw that follows seeding. Meeting the same number at the end shows that seeding made
  // exactly as many draws as the loop.
  const int afterSeeding = rand();

  seedRandom(31);
  const float speeds[] = {20, 15, 10};
  for (int i = 0; i < kStarCount; ++i) {
    SCOPED_TRACE(i);
    const Star& s = stars[i];
    EXPECT_EQ(s.x, rand() % 800 - 1);
    EXPECT_EQ(s.y, rand() % 600 - 1);
    EXPECT_EQ(s.speed, speeds[rand() % 3]);
    EXPECT_FLOAT_EQ(s.twinklePeriod, rand() % 2 == 0 ? 0.07f : 0.12f);
    EXPECT_EQ(s.colour, rand() % 100 < 50 ? 0 : 1);
    EXPECT_EQ(s.frame, rand() % 5);
    // A single draw decides the kind, so it is kept in a variable: 0 to 19 gives 2, exactly 20
    // gives 20, and 21 to 99 gives 1.
    const int r = rand() % 100;
    EXPECT_EQ(s.kind, r < 20 ? 2 : r == 20 ? 20 : 1);
    EXPECT_EQ(s.twinkleTimer, 0);
    EXPECT_EQ(s.lastFrame, 5);
  }
  EXPECT_EQ(rand(), afterSeeding);
}

TEST_F(StarTest, SeededValuesCoverTheirRanges) {
  std::set<float> speeds, periods;
  std::set<int> colours, frames, kinds;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  // Many seeds are needed for the rarest values to turn up, such as the outermost positions and
  // kind 20. The seeds are fixed, so the result is the same on each run.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    seedRandom(seed);
    seedStarfield();
    for (const Star& s : stars) {
      minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
      minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
      speeds.insert(s.speed);
      periods.insert(s.twinklePeriod);
      colours.insert(s.colour);
      frames.insert(s.frame);
      kinds.insert(s.kind);
    }
  }
  // The positions come from rand() % 800 - 1 and rand() % 600 - 1, hence -1 to 798 and -1 to 598.
  EXPECT_EQ(minX, -1);
  EXPECT_EQ(maxX, 798);
  EXPECT_EQ(minY, -1);
  EXPECT_EQ(maxY, 598);
  EXPECT_EQ(speeds, (std::set<float>{10, 15, 20}));
  EXPECT_EQ(periods, (std::set<float>{0.07f, 0.12f}));
  EXPECT_EQ(colours, (std::set<int>{0, 1}));
  EXPECT_EQ(frames, (std::set<int>{0, 1, 2, 3, 4}));  // frame 5 only by twinkling
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 20}));
}

TEST_F(StarTest, StarsDriftAndWrapAtTheEdges) {
  // Named after the edge where the star reappears, not the one it leaves.
  enum Wrap { kNone, kToRight, kToLeft, kToBottom, kToTop };
  struct Case {
    const char* name;
    int dirX, dirY;
    float scaleX, scaleY;
    float x, y;
    float delta;
    Wrap wrap;
    float wantX, wantY;  // when nothing wraps
  };
  // A star moves by direction * speed * scale * delta. With speed 20, the drift rows move 20 * 1 *
  // 0.5 = 10 pixels and the bonus rows 20 * 10 * 0.1 = 20. So 795 becomes 805 and wraps, while 790
  // becomes exactly 800 and stays.
  const Case cases[] = {
      {"drift left", -1, 0, 1, 0, 400, 300, 0.5f, kNone, 390, 300},
      {"bonus stream down", 0, 1, 0, 10, 400, 300, 0.1f, kNone, 400, 320},
      {"off the left edge", -1, 0, 1, 0, 5, 300, 0.5f, kToRight, 0, 0},
      {"off the right edge", 1, 0, 1, 0, 795, 300, 0.5f, kToLeft, 0, 0},
      {"off the top", 0, -1, 0, 1, 400, 5, 0.5f, kToBottom, 0, 0},
      {"off the bottom", 0, 1, 0, 10, 400, 597, 0.1f, kToTop, 0, 0},
      {"exactly on the edge stays", 1, 0, 1, 0, 790, 300, 0.5f, kNone, 800, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stars[0] = {c.x, c.y, 20, 0, 0.07f, 0, 0, 5, 1};
    frameDelta = c.delta;
    seedRandom(8);
    moveStars(c.dirX, c.dirY, c.scaleX, c.scaleY);
    // The same seed again predicts the one draw a wrap makes. Leaving sideways draws a new y from
    // the height, leaving at the top or bottom a new x from the width. Rows without a wrap ignore
    // r.
    seedRandom(8);
    const float r =
        float(c.wrap == kToRight || c.wrap == kToLeft ? rand() % 600 - 1 : rand() % 800 - 1);
    const Star& s = stars[0];
    switch (c.wrap) {
      case kNone:
        EXPECT_FLOAT_EQ(s.x, c.wantX);
        EXPECT_FLOAT_EQ(s.y, c.wantY);
        break;
      case kToRight:
        EXPECT_EQ(s.x, 800);
        EXPECT_EQ(s.y, r);
        break;
      case kToLeft:
        EXPECT_EQ(s.x, 0);
        EXPECT_EQ(s.y, r);
        break;
      case kToBottom:
        EXPECT_EQ(s.y, 600);
        EXPECT_EQ(s.x, r);
        break;
      case kToTop:
        EXPECT_EQ(s.y, 0);
        EXPECT_EQ(s.x, r);
        break;
    }
  }
}

// Kind 20 counts as positive and moves 20 * 1 * 1 = 20 pixels, from 400 to 380; kind 0 stays put.
TEST_F(StarTest, OnlyStarsOfPositiveKindMove) {
  stars[0] = {400, 300, 20, 0, 0.07f, 0, 0, 5, 0};
  stars[1] = {400, 300, 20, 0, 0.07f, 0, 0, 5, 20};
  frameDelta = 1;
  moveStars(-1, 0, 1, 0);
  EXPECT_EQ(stars[0].x, 400);
  EXPECT_EQ(stars[1].x, 380);
}

TEST_F(StarTest, TwinklingStarsCycleTheirFramesOthersKeepTheirs) {
  stars[0] = {0, 0, 20, 0, 0.07f, 0, 4, 5, 2};
  stars[1] = {0, 0, 20, 0, 0.07f, 0, 4, 5, 1};
  frameDelta = 0.04f;
  // The frame is checked before each call, so the first entry is the starting frame. Steps of 0.04
  // s reach 0.08 on the second call, and after the last frame, 5, the cycle goes on at 0.
  const int want[] = {4, 4, 5, 5, 0, 0, 1};  // a step each time the timer passes 0.07
  for (int f : want) {
    EXPECT_EQ(stars[0].frame, f);
    twinkleStars();
  }
  EXPECT_EQ(stars[1].frame, 4);
  EXPECT_EQ(stars[1].twinkleTimer, 0);

  stars[0] = {0, 0, 20, 0, 0.12f, 0, 1, 5, 2};
  // Exactly one period, in contrast to the ship's explosion, which already steps when its frame
  // time is reached.
  frameDelta = 0.12f;
  twinkleStars();
  EXPECT_EQ(stars[0].frame, 1) << "reaching the period is not enough";
}

TEST(StarDrawTest, EachStarIsDrawnWithThePictureOfItsColourAndFrame) {
  ASSERT_TRUE(testing_support::openDisplayWithPictures());
  displayDevice.clear(0);
  for (Star& s : stars) s = Star{};
  // The fractions are cut off, so the star appears at 10, 20.
  stars[0] = {10.9f, 20.9f, 20, 0, 0.07f, 0, 0, 5, 1};
  stars[1] = {30, 40, 20, 0, 0.07f, 1, 5, 5, 2};
  stars[2] = {50, 60, 20, 0, 0.07f, 1, 5, 5, 0};  // kind 0 is not drawn
  drawStars();
  const uint16_t* screen = plat::surfacePixels(displayDevice.backBuffer()->surface);
  // Each colour has six pictures in a row, so colour 1 with frame 5 is number 1 * 6 + 5 = 11. The
  // first pixel of the sheet is compared with the screen pixel at the star's position.
  auto pictureOf = [](int colour, int frame) {
    return plat::surfacePixels(starSprites[colour * 6 + frame]->sheet->surface)[0];
  };
  // Were this pixel black, the match on the next line would also hold for a star that was not
  // drawn.
  EXPECT_NE(pictureOf(0, 0), 0);
  EXPECT_EQ(screen[20 * 800 + 10], pictureOf(0, 0));
  EXPECT_EQ(screen[40 * 800 + 30], pictureOf(1, 5));
  EXPECT_EQ(screen[60 * 800 + 50], 0);
  destroyPictures();
}

}  // namespace
}  // namespace vx
