// Points, extra lives and the status display of play.
#include "game/score.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "enemies/babies.h"
#include "enemies/level.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "game_pictures.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "shell/frame_clock.h"
#include "shell/startup.h"

namespace vx {
namespace {

// Checks the rules for points and extra lives, then what the status display paints. The tests
// write the game's globals directly, call one function and read the result back, from globals for
// the rules and from the back buffer for the drawing. As those globals outlive a test, the
// fixtures reset the ones that would carry over. The drawing tests share one display and one set
// of loaded pictures, and compare whole screens with a reference drawn from the same sprites, or
// look for lit pixels in small rectangles.
class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    score = 0;
    lives = 3;
    lastBonusScore = 0;
    extraLifeMarkerOn = 0;
    soundOn = 0;
    // With no time passing, the extra-life marker stays where it starts; only the marker test sets
    // a real frame time.
    frameDelta = 0;
    playerX = 375;
  }
};

// A deduction larger than the score leaves 0 and not a negative number: 3 - 5 gives 0.
TEST_F(ScoreTest, DeductingPointsStopsAtZero) {
  struct Case {
    int before, taken, after;
  };
  for (const Case& c : std::vector<Case>{{100, 20, 80}, {20, 20, 0}, {3, 5, 0}, {0, 1, 0}}) {
    score = c.before;
    deductPoints(c.taken);
    EXPECT_EQ(score, c.after) << c.before << " - " << c.taken;
  }
}

TEST_F(ScoreTest, OneExtraLifePerThresholdReached) {
  struct Case {
    int base, score, baseAfter, livesGained;
  };
  const std::vector<Case> cases = {
      {0, 749, 0, 0},
      {0, 750, 750, 1},
      {750, 1499, 750, 0},
      {750, 1500, 1500, 1},
      {1500, 2250, 2250, 1},
      {0, 2000, 1500, 1},    // several thresholds at once: one life, next at
                             // 2250
      {1500, 760, 1500, 0},  // a new game keeps the old base
  };
  for (const Case& c : cases) {
    lastBonusScore = c.base;
    score = c.score;
    lives = 3;
    updateExtraLife();
    EXPECT_EQ(lastBonusScore, c.baseAfter) << c.base << " / " << c.score;
    EXPECT_EQ(lives, 3 + c.livesGained) << c.base << " / " << c.score;
  }
}

TEST_F(ScoreTest, SmallStepsGiveALifeAtEvery750Points) {
  std::vector<int> lifeAt;
  for (int points = 1; points <= 3000; ++points) {
    awardPoints(1);
    // Read after the points are added, so that a change in lives can only come from
    // updateExtraLife.
    const int before = lives;
    updateExtraLife();
    if (lives != before) lifeAt.push_back(score);
  }
  EXPECT_EQ(lifeAt, (std::vector<int>{750, 1500, 2250, 3000}));
}

// 2300 is past both 1500 and 2250. The first call pays for 1500, the second for 2250, and the
// third pays nothing because 3000 is not reached.
TEST_F(ScoreTest, AJumpOverTwoThresholdsPaysOneLifePerFrame) {
  lastBonusScore = 750;
  score = 2300;
  updateExtraLife();
  EXPECT_EQ(lives, 4);
  EXPECT_EQ(lastBonusScore, 1500);
  updateExtraLife();
  EXPECT_EQ(lives, 5);
  EXPECT_EQ(lastBonusScore, 2250);
  updateExtraLife();
  EXPECT_EQ(lives, 5);
}

TEST_F(ScoreTest, PointsTakenBelowAThresholdKeepLifeAndThreshold) {
  lastBonusScore = 750;
  score = 800;
  // 700 is now below the base of 750, yet neither the base nor the life is taken back. Climbing
  // past 750 again therefore pays nothing, and the next life waits for 1500.
  deductPoints(100);
  updateExtraLife();
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(lastBonusScore, 750);
  awardPoints(799);  // 1499
  updateExtraLife();
  EXPECT_EQ(lives, 3);
  awardPoints(1);
  updateExtraLife();
  EXPECT_EQ(lives, 4);
}

// The marker climbs 40 pixels a second, so each 0.25 s call moves it 10: 540, 530, 520, 510. It
// switches off in the call that reaches 510.
TEST_F(ScoreTest, MarkerRisesThirtyPixelsInThreeQuartersOfASecond) {
  playerX = 200;
  score = 750;
  frameDelta = 0.25f;
  updateExtraLife();  // starts at (210, 540) and moves in the same frame
  ASSERT_EQ(extraLifeMarkerOn, 1);
  EXPECT_FLOAT_EQ(extraLifeMarkerX, 210);
  EXPECT_FLOAT_EQ(extraLifeMarkerY, 530);
  updateExtraLife();
  EXPECT_EQ(extraLifeMarkerOn, 1);
  updateExtraLife();
  EXPECT_FLOAT_EQ(extraLifeMarkerY, 510);
  EXPECT_EQ(extraLifeMarkerOn, 0);
}

// ---- Drawing ----------------------------------------------------------------

class StatusDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  void SetUp() override {
    ASSERT_NE(smallFont, nullptr);
    displayDevice.clear(0);
    for (BabyAlien& baby : babies) baby.state = 0;
  }

  // Indexing assumes rows of exactly 800 16-bit pixels.
  static uint16_t pixel(int x, int y) {
    return plat::surfacePixels(displayDevice.backBuffer()->surface)[y * 800 + x];
  }
  // The back buffer after clearing it and running `draw`.
  static std::vector<uint16_t> screenAfter(const std::function<void()>& draw) {
    // Clearing first makes each picture independent of the one before, so the two sides of a
    // comparison may run in either order.
    displayDevice.clear(0);
    draw();
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    // Copied out because the next call draws over the same back buffer.
    return std::vector<uint16_t>(pixels, pixels + 800 * 600);
  }
  static void drawKeyed(Sprite* sprite, int x, int y) {
    sprite->setPosition(x, y);
    sprite->drawKeyed(displayDevice.backBuffer());
  }
  // Whether anything but black lies in the rectangle.
  static bool drawnIn(int left, int top, int right, int bottom) {
    // The right and bottom edges are excluded.
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (pixel(x, y) != 0) return true;
      }
    }
    return false;
  }
};

// With a maximum of 200, the bar is green above 100, yellow from 51 to 100 and red from 50 down.
// The cases sit on both sides of each change.
TEST_F(StatusDisplayTest, EnergyBarColourAndLength) {
  struct Case {
    int energy;
    Sprite* colour;
  };
  playerEnergyMax = 200;
  for (const Case& c : std::vector<Case>{{200, energyGreen},
                                         {101, energyGreen},
                                         {100, energyYellow},
                                         {51, energyYellow},
                                         {50, energyRed},
                                         {4, energyRed}}) {
    playerEnergy = c.energy;
    // Set by hand because drawing takes the length from this global. Integer division drops the
    // remainder: 50 / 4 is 12, which lights 13 columns.
    energyBarLength = c.energy / 4;
    // Columns 18 .. 18 + length, both ends included: 51 columns at full energy.
    EXPECT_EQ(screenAfter(drawEnergyBar), screenAfter([&] {
                for (int i = 0; i <= c.energy / 4; ++i) drawKeyed(c.colour, 18 + i, 583);
              }))
        << c.energy;
  }
}

// Length 0 must draw nothing at all, although the inclusive column count used above would give one
// column.
TEST_F(StatusDisplayTest, NoEnergyBarBelowFourEnergy) {
  playerEnergy = 3;
  energyBarLength = 0;
  drawEnergyBar();
  EXPECT_FALSE(drawnIn(0, 570, 100, 600));
}

TEST_F(StatusDisplayTest, AmmunitionShownForWeaponsOneAndTwoOnly) {
  struct Case {
    int weapon, rounds;
    bool shown;
  };
  // Weapon 1 with 0 rounds must still show its number; only weapon 0 has none.
  for (const Case& c : std::vector<Case>{{0, -1, false}, {1, 0, true}, {2, 25, true}}) {
    displayDevice.clear(0);
    currentWeapon = c.weapon;
    ammo[c.weapon] = c.rounds;
    drawCounters();
    EXPECT_TRUE(drawnIn(735, 580, 750, 595)) << "icon of weapon " << c.weapon;
    EXPECT_EQ(drawnIn(765, 585, 800, 595), c.shown) << "ammunition of weapon " << c.weapon;
  }
}

TEST_F(StatusDisplayTest, CountersStandInTheStatusBar) {
  score = 8;
  lives = 8;
  currentLevel = 8;
  currentWeapon = 0;
  drawCounters();
  // One-digit values keep each counter to a single glyph, so the space for a second digit must
  // stay black.
  for (int x : {212, 542, 622}) {
    EXPECT_TRUE(drawnIn(x, 8, x + 6, 18)) << x;
    EXPECT_FALSE(drawnIn(x + 7, 8, x + 14, 18)) << "one digit only at " << x;
  }
}

TEST_F(StatusDisplayTest, GroundOrCornerPieces) {
  struct Case {
    int style;
    int16_t background;
    bool ground;
  };
  // Ground needs both the background switched on and a style of at most 5; otherwise the two
  // corner pieces appear.
  for (const Case& c :
       std::vector<Case>{{0, 1, true}, {5, 1, true}, {6, 1, false}, {3, 0, false}}) {
    groundStyle = c.style;
    backgroundOn = c.background;
    EXPECT_EQ(screenAfter(drawStatusBarAndGround), screenAfter([&] {
                statusBar->setPosition(0, 0);
                statusBar->drawClipped(displayDevice.backBuffer(), kScreenRect);
                if (c.ground) {
                  // The style is used as an index only here, so the case with style 6 never
                  // reaches the table.
                  drawKeyed(groundSprites[c.style], 0, 568);
                } else {
                  drawKeyed(cornerLeft, 0, 575);
                  drawKeyed(cornerRight, 700, 575);
                }
              }))
        << c.style << " / " << c.background;
  }
}

}  // namespace
}  // namespace vx
