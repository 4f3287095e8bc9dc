// The shields: blocks worn away by player and alien shots, the debris they
// throw up, and the drawing of both.
#include "enemies/shields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/alien_weapons.h"
#include "enemies/formation.h"
#include "engine/sound_table.h"
#include "game/score.h"
#include "game/weapons.h"
#include "mixed_sound.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {
namespace {

// All three count from 0, so the shield called 1 in the case names is shield 0 here.
struct Block {
  int shield, row, column;
};

// The tests put shots and debris straight into the global arrays, run one pass of the shield or
// debris code, and read back the grids, counters and particles. Table tests call SetUp again for
// each row, so it must restore everything a row can change.
class ShieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const double pi = 3.141592653589793;
    // The debris code looks up directions by whole degrees, and the tests compute their expected
    // speeds from the same tables, so both need filling first.
    for (int i = 0; i < 360; ++i) {
      sinTable[i] = std::sin(i * pi / 180);
      cosTable[i] = std::cos(i * pi / 180);
    }
    resetShields();
    shieldsActive = 1;
    clearDebris();
    for (PlayerShot& s : playerShots) s = PlayerShot{};
    playerShotCount = 0;
    weaponLoad = 0;
    for (auto& slot : alienShots) {
      for (auto& row : slot) {
        for (AlienShot& s : row) s = AlienShot{};
      }
    }
    // Cells beyond these counts are unused; one test places a shot in column 7 to show that it is
    // ignored.
    rowCount = 5;
    columnCount = 6;
    for (auto& row : formation) {
      for (AlienCell& cell : row) cell = AlienCell{};
    }
    score = 0;
    soundOn = 0;
    frameDelta = 0;
    seedRandom(17);
  }

  // A laser in flight, counted in the shot counters as a volley counts it.
  static PlayerShot& laser(int slot, float x, float y) {
    PlayerShot& s = playerShots[slot];
    s = PlayerShot{};
    s.type = SHOT_LASER;
    s.active = 1;
    s.x = x;
    s.y = y;
    s.width = 5;
    s.height = 30;
    s.loadCost = 100;
    // The slot is overwritten without taking an old shot off the counters, so a slot still in
    // flight should not be reused.
    playerShotCount += 1;
    weaponLoad += 100;
    return s;
  }

  // A shot of `weapon` in flight from cell (row, column), counted in the
  // cell's budget.
  static AlienShot& alienShot(int slot, int row, int column, int16_t weapon, float x, float y,
                              int width, int height) {
    AlienCell& cell = formation[row][column];
    cell.weapon = weapon;
    AlienShot& s = alienShots[slot][row][column];
    s = AlienShot{};
    s.kind = weapon;
    s.active = 1;
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    s.budgetCost = 50;
    // The shot carries its cost of 50 and the cell is charged the same amount. Releasing the shot
    // must therefore bring the cell back to 0.
    cell.fireBudgetUsed += 50;
    cell.shotsInFlight += 1;
    return s;
  }

  // Every destroyed block, shield by shield in scan order.
  static std::vector<Block> destroyed() {
    std::vector<Block> out;
    for (int s = 0; s < kShieldCount; ++s) {
      for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
          // -1 marks a destroyed block. Blocks come out by shield, row and column, so expected
          // lists must be written in that order.
          if (shieldGrids[s][r][c] == -1) out.push_back({s, r, c});
        }
      }
    }
    return out;
  }

  static int activeDebris(int colour = -1) {
    int n = 0;
    // A negative colour counts every active particle. Otherwise the current shade is compared, so
    // count by colour before updateDebris has had a chance to change it.
    for (const DebrisParticle& p : debris) n += p.active && (colour < 0 || p.colour == colour);
    return n;
  }
};

bool operator==(const Block& a, const Block& b) {
  return a.shield == b.shield && a.row == b.row && a.column == b.column;
}

// GoogleTest finds this through the argument's namespace and uses it in failure messages, which
// then show (0, 5, 2) and not raw bytes.
void PrintTo(const Block& b, std::ostream* os) {
  *os << "(" << b.shield << ", " << b.row << ", " << b.column << ")";
}

TEST_F(ShieldTest, PlayerShotTakesOutTheFirstBlockItTouchesAndIsSpent) {
  struct Case {
    const char* name;
    float x, y;
    Block want;
  };
  // Shield 1 starts at (175, 450) with blocks of 10 pixels. A laser at (200, 500) covers x 200 to
  // 205, which is column 2 (195 to 205), and its top lies in row 5 (500 to 510). Touching edges do
  // not count, or column 3 and row 4 would be involved too.
  const Case cases[] = {
      {"laser under shield 1", 200, 500, {0, 5, 2}},
      {"laser under shield 3", 600, 500, {2, 5, 2}},
      // Touches blocks (0, 2) and (0, 3): the scan takes only the first.
      {"over a block seam", 203, 440, {0, 0, 2}},
      {"left edge block", 176, 500, {0, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PlayerShot& shot = laser(7, c.x, c.y);
    shootShields();
    EXPECT_EQ(destroyed(), std::vector<Block>{c.want});
    EXPECT_EQ(score, 2);
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(playerShotCount, 0);
    EXPECT_EQ(weaponLoad, 0);
    EXPECT_EQ(activeDebris(DEBRIS_BLUE), 50);
    // Shields stand 200 pixels apart and the 5 leads to the middle of the block: {2, 5, 2} gives
    // 175 + 400 + 20 + 5 = 600 and 450 + 50 + 5 = 505.
    const int centreX = 175 + 200 * c.want.shield + 10 * c.want.column + 5;
    const int centreY = 450 + 10 * c.want.row + 5;
    // The pool was empty, so the burst begins in slot 0.
    EXPECT_EQ(debris[0].x, centreX);
    EXPECT_EQ(debris[0].y, centreY);
  }
}

TEST_F(ShieldTest, GoneBlocksLetPlayerShotsThrough) {
  // The shot covers y 500 to 530. With this block gone nothing intact is left in its path, until
  // at y 490 it reaches row 4.
  shieldGrids[0][5][2] = -1;
  PlayerShot& shot = laser(0, 200, 500);
  shootShields();
  EXPECT_EQ(shot.active, 1);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(destroyed().size(), 1u);
  EXPECT_EQ(activeDebris(), 0);

  shot.y = 490;  // one block higher it meets the next intact one
  shootShields();
  EXPECT_EQ(shot.active, 0);
  EXPECT_EQ(shieldGrids[0][4][2], -1);
}

TEST_F(ShieldTest, NothingHappensWithoutShieldsOrShots) {
  laser(0, 200, 500).active = 0;  // an inactive slot over a block
  shootShields();
  EXPECT_TRUE(destroyed().empty());

  shieldsActive = 0;
  // Both shots overlap intact blocks, so shieldsActive is the only thing that can hold them back.
  laser(1, 200, 500);
  alienShot(0, 4, 0, ALIEN_BULLET, 203, 455, 5, 5);
  shootShields();
  bombShields();
  EXPECT_TRUE(destroyed().empty());
  EXPECT_EQ(playerShots[1].active, 1);
  EXPECT_EQ(alienShots[0][4][0].active, 1);
}

TEST_F(ShieldTest, EachPlayerShotWearsAwayItsOwnBlock) {
  laser(0, 200, 500);
  laser(1, 400, 500);
  laser(2, 600, 500);
  shootShields();
  EXPECT_EQ(destroyed(), (std::vector<Block>{{0, 5, 2}, {1, 5, 2}, {2, 5, 2}}));
  EXPECT_EQ(score, 6);
  EXPECT_EQ(activeDebris(), 150);
}

TEST_F(ShieldTest, AlienShotsTakeOutTheFirstIntactBlockAndAreReleased) {
  struct Case {
    const char* name;
    int16_t weapon;
    float x, y;
    int width, height;
    Block alreadyGone;  // shield -1: none
    Block want;
    int blue, green;  // debris thrown up
  };
  // The missile covers x 380 to 420, and shield 2 starts at 375, so it meets column 0 first and
  // column 1 once that is gone. The acid at 590 lies in column 1 of shield 3, which spans 585 to
  // 595.
  const Case cases[] = {
      {"bullet from above", ALIEN_BULLET, 203, 455, 5, 5, {-1, 0, 0}, {0, 0, 2}, 50, 0},
      {"missile", ALIEN_MISSILE, 380, 445, 40, 25, {-1, 0, 0}, {1, 0, 0}, 50, 0},
      {"missile past a gone block", ALIEN_MISSILE, 380, 445, 40, 25, {1, 0, 0}, {1, 0, 1}, 50, 0},
      {"acid splashes blue and green", ALIEN_ACID, 590, 445, 15, 20, {-1, 0, 0}, {2, 0, 1}, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.alreadyGone.shield >= 0) {
      shieldGrids[c.alreadyGone.shield][c.alreadyGone.row][c.alreadyGone.column] = -1;
    }
    AlienShot& shot = alienShot(1, 4, 2, c.weapon, c.x, c.y, c.width, c.height);
    bombShields();
    std::vector<Block> want{c.want};
    // Inserted at the front to keep scan order: (1, 0, 0) comes before (1, 0, 1). A new row whose
    // missing block lies after the wanted one would need another order.
    if (c.alreadyGone.shield >= 0) want.insert(want.begin(), c.alreadyGone);
    EXPECT_EQ(destroyed(), want);
    EXPECT_EQ(shot.active, 0);
    EXPECT_EQ(formation[4][2].fireBudgetUsed, 0);
    EXPECT_EQ(formation[4][2].shotsInFlight, 0);
    EXPECT_EQ(activeDebris(DEBRIS_BLUE), c.blue);
    EXPECT_EQ(activeDebris(DEBRIS_GREEN), c.green);
    EXPECT_EQ(score, 0);
  }
}

TEST_F(ShieldTest, LightningAndUnusedCellsNeverTouchTheShields) {
  // The beam spans x 180 to 220 and reaches down to y 590, right across shield 1, so its weapon
  // kind is what spares the blocks.
  AlienShot& beam = alienShot(0, 4, 0, ALIEN_LIGHTNING, 180, 0, 40, 590);
  AlienShot& outside = alienShot(0, 4, 7, ALIEN_BULLET, 203, 455, 5, 5);  // column 7 of 6
  bombShields();
  EXPECT_TRUE(destroyed().empty());
  EXPECT_EQ(beam.active, 1);
  EXPECT_EQ(outside.active, 1);
  EXPECT_EQ(activeDebris(), 0);
}

TEST_F(ShieldTest, AHitPlaysTheParticleSoundCentredOnlyWithSoundOn) {
  plat::headless::reset();
  ASSERT_EQ(initSound(), 1);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(VORLANX_GAME_DIR);
  particleSound = loadSound("sounds/particle.WAV", SOUND_LOAD_CONTROLS);
  // The sound path is relative, so the directory is changed for the load. It is put back before
  // the check below, since a failed ASSERT leaves the test at once.
  std::filesystem::current_path(previous);
  ASSERT_NE(particleSound, -1);

  for (int16_t on : {0, 1}) {
    SCOPED_TRACE(on);
    // Stops what an earlier pass started, so the status checked below belongs to this pass alone.
    // The shields are reset too, or the second laser would find its block gone.
    stopSound(particleSound);
    soundOn = on;
    resetShields();
    laser(0, 200, 500);
    shootShields();
    EXPECT_EQ(soundStatus(particleSound) != 0, on == 1);
  }
  // The crumbling plays centred, even from the leftmost shield.
  const testing_support::StereoLoudness loudness = testing_support::nextMixLoudness();
  // The last pass had sound on, so the sound is still playing here. Silence on the left must fail
  // first, as the ratio below divides by it.
  ASSERT_GT(loudness.left, 0);
  EXPECT_NEAR(loudness.right / loudness.left, 1.0, 0.01);
  shutdownSound();
  // The handle means nothing after shutdownSound, so later tests must not find it set.
  particleSound = -1;
}

TEST_F(ShieldTest, BurstDrawsEachParticleInOrderFromTheFreeSlots) {
  debris[1].active = 1;  // a busy slot is skipped
  seedRandom(23);
  burstDebris(100, 200, DEBRIS_GREEN);
  // The same seed replays the numbers the burst used. The loop has to draw them in the burst's
  // order, life, angle, speed for each particle, or every later comparison is off.
  seedRandom(23);
  for (int i = 0; i <= 50; ++i) {
    if (i == 1) continue;
    SCOPED_TRACE(i);
    const DebrisParticle& p = debris[i];
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    EXPECT_EQ(p.life, rand() % 50);
    // Gives 10 to 349 degrees, which stays inside the 360-entry tables.
    EXPECT_EQ(p.angle, rand() % 340 + 10);
    EXPECT_EQ(p.speed, rand() % 5);
    EXPECT_DOUBLE_EQ(p.vx, sinTable[p.angle] * p.speed);
    EXPECT_DOUBLE_EQ(p.vy, cosTable[p.angle] * p.speed);
    EXPECT_EQ(p.colour, DEBRIS_GREEN);
  }
  EXPECT_EQ(activeDebris(), 51);  // 50 claimed, stopping at slot 50

  for (DebrisParticle& p : debris) p.active = 1;
  // With a single free slot the burst places one particle and drops the other 49.
  debris[499].active = 0;
  burstDebris(0, 0, DEBRIS_BLUE);
  EXPECT_EQ(activeDebris(), kDebrisCount);  // only the one free slot
  burstDebris(0, 0, DEBRIS_BLUE);           // a full pool shows no debris
  EXPECT_EQ(activeDebris(), kDebrisCount);
}

TEST_F(ShieldTest, DebrisStepsEvery25MillisecondsAndCatchesUpAfterLongFrames) {
  struct Case {
    std::vector<float> frames;
    int steps;
  };
  const Case cases[] = {
      {{0.01f, 0.01f}, 0},         // the clock has not reached 0.025
      {{0.01f, 0.01f, 0.01f}, 1},  // now it has
      {{0.025f}, 1},
      {{0.04f}, 1},  // one step missed is not caught up (deliberately)
      {{0.05f}, 3},  // two missed: both caught up
      {{0.08f}, 4},
      {{0.03f, 0.03f}, 2},  // the clock restarts from 0 after each step
  };
  // A frame holding two or more whole periods of 0.025 s gets those plus the regular step: 0.05
  // gives 2 + 1 = 3 and 0.08 gives 3 + 1 = 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frames.size() << " frames, first " << c.frames[0]);
    clearDebris();
    debris[0] = {1, 100, 100, 100, 90, 2, 0, 0, 0};
    for (float delta : c.frames) {
      frameDelta = delta;
      updateDebris();
    }
    EXPECT_EQ(debris[0].life, 100 - c.steps);
    EXPECT_EQ(debris[0].x, 100 + 2 * c.steps);  // sin 90 x speed 2 per step
  }
}

TEST_F(ShieldTest, DebrisFallsInAnArcAndDiesWithItsLife) {
  // Life 49 allows 49 steps. The 99 must not affect the path: sideways movement follows from angle
  // and speed, sin 270 x 3 = -3 pixels a step.
  debris[0] = {1, 300, 100, 49, 270, 3, 99, 0, 0};  // flies left
  frameDelta = 0.025f;
  std::vector<int> ys;
  for (int step = 1; step <= 48; ++step) {
    updateDebris();
    ys.push_back(debris[0].y);
    ASSERT_EQ(debris[0].active, 1) << step;
    EXPECT_EQ(debris[0].x, 300 - 3 * step);
    EXPECT_NEAR(debris[0].vy, 0.2 * step, 1e-9);
  }
  // Positions truncate, so the fall only shows once vy passes 1 pixel.
  EXPECT_EQ(ys[3], 100);
  // vy grows by 0.2 a step and reaches 1.0 on the fifth, index 4, which gives the first whole
  // pixel. By step 48 it is 9.6, so y moves 9 pixels, against 2 in step 11.
  EXPECT_EQ(ys[4], 101);
  EXPECT_GT(ys[47] - ys[46], ys[10] - ys[9]);
  updateDebris();
  EXPECT_EQ(debris[0].active, 0);  // the 49th step was its last
}

TEST_F(ShieldTest, BlueDebrisFadesToItsLastShadeGreenCyclesEveryOtherShade) {
  // The huge life keeps both particles alive for all 500 steps, and speed 0 leaves out sideways
  // movement.
  debris[0] = {1, 400, 0, 100000, 10, 0, 0, 0, DEBRIS_BLUE};
  debris[1] = {1, 400, 0, 100000, 10, 0, 0, 0, DEBRIS_GREEN};
  frameDelta = 0.025f;
  int blue = DEBRIS_BLUE, green = DEBRIS_GREEN, greenChanges = 0;
  for (int step = 0; step < 500; ++step) {
    updateDebris();
    const int b = debris[0].colour, g = debris[1].colour;
    EXPECT_TRUE(b == blue || b == std::min(blue + 1, 6)) << blue << " -> " << b;
    // Green moves two shades at a time and goes from 11 back to 7, while blue above rises by one
    // and stays at 6. Either may also keep its shade for a step.
    EXPECT_TRUE(g == green || g == (green == 11 ? 7 : green + 2)) << green << " -> " << g;
    greenChanges += g != green;
    blue = b;
    green = g;
  }
  EXPECT_EQ(blue, 6);
  EXPECT_GT(greenChanges, 100);  // about one step in three
}

// Drawing with the generated pictures on a headless display.
class ShieldDrawTest : public ShieldTest {
 protected:
  void SetUp() override {
    ShieldTest::SetUp();
    plat::headless::reset();
    ASSERT_EQ(displayDevice.initialize(800, 600, 16, 0), 1);
    // The pictures are loaded by relative path, so the game directory stays current until TearDown
    // restores this one. The display is initialized before they are loaded.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(VORLANX_GAME_DIR);
    loadPictures();
    displayDevice.clear(0);
  }
  void TearDown() override {
    destroyPictures();
    std::filesystem::current_path(previous_);
  }

  static const uint16_t* screen() {
    return plat::surfacePixels(displayDevice.backBuffer()->surface);
  }
  // Non-black pixels of the back buffer in the w x h square at (x, y).
  static int litScreen(int x, int y, int w, int h) {
    // Nothing is clipped here, so the area must lie on the 800 x 600 screen.
    int n = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) n += screen()[j * 800 + i] != 0;
    }
    return n;
  }
  static int litPicture(Sprite* sprite) {
    plat::PixelSurface* s = sprite->sheet->surface;
    const uint16_t* pixels = plat::surfacePixels(s);
    int n = 0;
    for (int i = 0; i < plat::surfaceWidth(s) * plat::surfaceHeight(s); ++i) n += pixels[i] != 0;
    return n;
  }

 private:
  std::filesystem::path previous_;
};

TEST_F(ShieldDrawTest, IntactBlocksAreDrawnGoneOnesLeaveAHole) {
  shieldGrids[0][0][0] = -1;
  drawShields();
  EXPECT_EQ(litScreen(175, 450, 10, 10), 0);
  ASSERT_GT(litPicture(shieldSprites[1]), 0);
  // Equal counts of lit pixels show that the block is drawn whole and that its neighbours do not
  // spill into its 10 x 10 square.
  EXPECT_EQ(litScreen(185, 450, 10, 10), litPicture(shieldSprites[1]));
  EXPECT_EQ(litScreen(625, 500, 10, 10), litPicture(shieldSprites[35]));  // shield 3, (5, 5)

  displayDevice.clear(0);
  shieldsActive = 0;
  drawShields();
  // The area runs from x 175 to 775 and covers all three shields.
  EXPECT_EQ(litScreen(175, 450, 600, 60), 0);
}

TEST_F(ShieldDrawTest, DebrisIsDrawnInItsColourAndClippedAtTheEdges) {
  debris[0] = {1, 10, 20, 5, 10, 0, 0, 0, 3};
  debris[1] = {1, 799, 599, 5, 10, 0, 0, 0, 12};  // only one pixel on screen
  debris[2] = {0, 50, 50, 5, 10, 0, 0, 0, 3};     // inactive
  drawDebris();
  // At (799, 599) just the top left pixel of a particle is on screen, so the corner pixel of each
  // picture is what gets compared.
  const uint16_t blueCorner = plat::surfacePixels(debrisSprites[3]->sheet->surface)[0];
  const uint16_t greenCorner = plat::surfacePixels(debrisSprites[12]->sheet->surface)[0];
  // A black corner would look the same as the cleared screen and prove nothing.
  ASSERT_NE(blueCorner, 0);
  ASSERT_NE(greenCorner, 0);
  EXPECT_EQ(screen()[20 * 800 + 10], blueCorner);
  EXPECT_EQ(screen()[599 * 800 + 799], greenCorner);
  EXPECT_EQ(litScreen(50, 50, 2, 2), 0);
}

}  // namespace
}  // namespace vx
