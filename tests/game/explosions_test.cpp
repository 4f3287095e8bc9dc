// The explosion pool: where a kill's explosions appear and when, how they
// animate and free their slots, and what is drawn.
#include "game/explosions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/picture_catalogue.h"
#include "enemies/formation.h"
#include "enemies/saucer.h"
#include "game/ship.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {
namespace {

class ExplosionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearExplosions();
    cellWidth = 50;
    cellHeight = 50;
    formationX = 82.5f;
    formationY = 50;
    playerX = 375.6f;
    playerY = 540;
    frameDelta = 0;
  }
};

int busySlots() {
  int n = 0;
  for (const Explosion& e : explosions) n += e.state != 0;
  return n;
}

// The main explosion sits on the thing; the burst is drawn from the seed in
// the order count, then per explosion wait, x, y.
TEST_F(ExplosionTest, BurstIsDrawnFromTheSeedAroundTheThing) {
  struct Case {
    const char* name;
    int16_t kind;
    int a, b;
    int mainX, mainY;        // the main explosion
    float originX, originY;  // burst x = trunc(rand() % spread + origin - 25)
    int spread;
  };
  const Case cases[] = {
      // cell (2, 3): x = 3 * 65 + 82.5, y = 2 * 55 + 50
      {"cell", EXPLODE_CELL, 2, 3, 277, 160, 277.5f, 160, 50},
      {"ship", EXPLODE_SHIP, 0, 0, 375, 540, 375.6f, 540, 65},
      {"point", EXPLODE_POINT, 410, 220, 410, 220, 410, 220, 50},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {1u, 77u, 4242u}) {
      SCOPED_TRACE(::testing::Message() << c.name << " seed " << seed);
      clearExplosions();
      seedRandom(seed);
      spawnExplosion(c.a, c.b, c.kind);
      const int afterSpawn = rand();

      EXPECT_EQ(explosions[0].state, 1.0f);
      EXPECT_EQ(explosions[0].x, c.mainX);
      EXPECT_EQ(explosions[0].y, c.mainY);

      seedRandom(seed);
      const int burst = rand() % 13 + 2;
      for (int i = 1; i <= burst; ++i) {
        const Explosion& e = explosions[i];
        const int wait = rand() % 150;
        const int rx = rand() % c.spread;
        const int ry = rand() % c.spread;
        EXPECT_FLOAT_EQ(e.state, wait < 100 ? 1 + wait / 100.0f : wait / 100.0f) << i;
        EXPECT_EQ(e.x, int(rx + c.originX - 25)) << i;
        EXPECT_EQ(e.y, int(ry + c.originY - 25)) << i;
        EXPECT_EQ(e.frame, 0);
        EXPECT_EQ(e.animTimer, 0);
        EXPECT_FLOAT_EQ(e.animPeriod, 0.05f);
      }
      EXPECT_EQ(busySlots(), 1 + burst);
      EXPECT_EQ(rand(), afterSpawn) << "draws nothing beyond the burst";
    }
  }
}

TEST_F(ExplosionTest, BurstSizesAndWaitsStayInTheirRanges) {
  seedRandom(9);
  int smallest = 99, largest = 0;
  for (int kill = 0; kill < 300; ++kill) {
    clearExplosions();
    spawnExplosion(0, 0, EXPLODE_CELL);
    const int burst = busySlots() - 1;
    smallest = std::min(smallest, burst);
    largest = std::max(largest, burst);
    for (int i = 1; i <= burst; ++i) {
      EXPECT_GE(explosions[i].state, 1.0f);
      EXPECT_LT(explosions[i].state, 2.0f);  // starts within the next second
    }
  }
  EXPECT_EQ(smallest, 2);
  EXPECT_EQ(largest, 14);
}

TEST_F(ExplosionTest, SaucerGetsOneExplosionAndUsesUpOneNumber) {
  saucer.x = 300.7f;
  saucer.y = 60.2f;
  seedRandom(5);
  spawnExplosion(7, 7, EXPLODE_SAUCER);
  EXPECT_EQ(busySlots(), 1);
  EXPECT_EQ(explosions[0].x, 300);
  EXPECT_EQ(explosions[0].y, 60);
  const int next = rand();
  seedRandom(5);
  rand();
  EXPECT_EQ(next, rand());
}

TEST_F(ExplosionTest, TakesTheLowestFreeSlotsAndDropsWhatDoesNotFit) {
  for (Explosion& e : explosions) e.state = 1.0f;
  explosions[10].state = 0;
  explosions[400].state = 0;
  seedRandom(3);
  spawnExplosion(1, 1, EXPLODE_POINT);
  EXPECT_EQ(explosions[10].state, 1.0f);  // the main explosion
  EXPECT_EQ(explosions[10].x, 1);
  EXPECT_GE(explosions[400].state, 1.0f);  // the first of the burst; the rest dropped
  EXPECT_EQ(busySlots(), kExplosionCount);

  spawnExplosion(1, 1, EXPLODE_SHIP);  // a full pool changes nothing
  EXPECT_EQ(busySlots(), kExplosionCount);
}

TEST_F(ExplosionTest, UpdateCountsDownWaitsAndStepsFrames) {
  struct Case {
    float state;
    int16_t frame;
    float animTimer;
    float delta;
    float wantState;
    int16_t wantFrame;
    float wantTimer;
  };
  const Case cases[] = {
      {1.5f, 0, 0, 0.2f, 1.3f, 0, 0},       // still waiting: no animation
      {1.1f, 0, 0, 0.2f, 1.0f, 4, 0},       // the wait runs out and it plays at once
      {1.0f, 0, 0, 0.03f, 1.0f, 0, 0.03f},  // not yet a frame step
      {1.0f, 0, 0.03f, 0.03f, 1.0f, 1, 0},  // 0.06 s: one step
      {1.0f, 3, 0, 0.12f, 1.0f, 5, 0},      // 2.4 + 0.5 rounds to 2 steps
      {1.0f, 11, 0, 0.05f, 1.0f, 12, 0},    // the last picture shown
      {1.0f, 12, 0, 0.05f, 0, 13, 0},       // done after picture 12
      {1.0f, 5, 0, 1.0f, 0, 13, 0},         // a long frame ends it at once
      {0, 4, 0.01f, 0.2f, 0, 4, 0.01f},     // a free slot is left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "state " << c.state << " frame " << c.frame << " delta " << c.delta);
    clearExplosions();
    explosions[3] = {c.state, 0, 0, c.animTimer, 0.05f, c.frame};
    frameDelta = c.delta;
    updateExplosions();
    EXPECT_FLOAT_EQ(explosions[3].state, c.wantState);
    EXPECT_EQ(explosions[3].frame, c.wantFrame);
    EXPECT_FLOAT_EQ(explosions[3].animTimer, c.wantTimer);
  }
}

TEST_F(ExplosionTest, EveryExplosionOfAKillEndsAfterItsThirteenPictures) {
  seedRandom(11);
  spawnExplosion(0, 0, EXPLODE_CELL);
  frameDelta = 1 / 60.0f;
  float t = 0;
  while (busySlots() > 0 && t < 5) {
    updateExplosions();
    for (const Explosion& e : explosions) {
      if (e.state == 1.0f) {
        ASSERT_LE(e.frame, 12);
      }
    }
    t += frameDelta;
  }
  // At most 0.99 s of waiting, then 13 pictures of 0.05 s (a step can be
  // late by one frame).
  EXPECT_GT(t, 0.6f);
  EXPECT_LT(t, 1.0f + 13 * (0.05f + frameDelta) + frameDelta);
}

// Drawing with the generated pictures on a headless display.
class ExplosionDrawTest : public ExplosionTest {
 protected:
  void SetUp() override {
    ExplosionTest::SetUp();
    plat::headless::reset();
    ASSERT_EQ(displayDevice.initialize(800, 600, 16, 0), 1);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(VORLANX_GAME_DIR);
    loadPictures();
    displayDevice.clear(0);
  }
  void TearDown() override {
    destroyPictures();
    std::filesystem::current_path(previous_);
  }

  // Non-black pixels of the back buffer in [x0, x1) x [y0, y1).
  static int litScreen(int x0, int y0, int x1, int y1) {
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += pixels[y * 800 + x] != 0;
    }
    return n;
  }
  // Non-black pixels of explosion picture `frame` in [x0, x1) x [y0, y1).
  static int litPicture(int frame, int x0, int y0, int x1, int y1) {
    plat::PixelSurface* s = explosionSprites[frame]->sheet->surface;
    const uint16_t* pixels = plat::surfacePixels(s);
    const int w = plat::surfaceWidth(s);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += pixels[y * w + x] != 0;
    }
    return n;
  }

 private:
  std::filesystem::path previous_;
};

TEST_F(ExplosionDrawTest, PlayingExplosionsAreDrawnAndClippedWaitingOnesAreNot) {
  explosions[0] = {1.0f, 100, 100, 0, 0.05f, 6};
  explosions[1] = {1.4f, 300, 300, 0, 0.05f, 6};  // waiting
  explosions[2] = {1.0f, 770, 580, 0, 0.05f, 6};  // over the bottom-right corner
  drawExplosions();
  ASSERT_GT(litPicture(6, 0, 0, 50, 50), 0);
  EXPECT_EQ(litScreen(100, 100, 150, 150), litPicture(6, 0, 0, 50, 50));
  EXPECT_EQ(litScreen(300, 300, 350, 350), 0);
  EXPECT_EQ(litScreen(770, 580, 800, 600), litPicture(6, 0, 0, 30, 20));
}

}  // namespace
}  // namespace vx
