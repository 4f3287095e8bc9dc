// The alien formation: march, reversal and descent, hits and kills, the
// speed-up, the bookkeeping of empty edges, animation, death explosions, the
// landing and the drawing of the aliens.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "formation_fixture.h"
#include "game_pictures.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "shell/startup.h"

namespace {

using namespace vx;

// Runs the formation's rules through the game's shared global state: a test writes globals, calls
// one or more update functions and reads the same globals back. The fixture rebuilds five rows of
// six aliens before each test, and frameDelta stands in for the clock, so a test picks how much
// time one call covers. Kills go through aimed shots and hitAliensWithPlayerShots, so the edge
// counters and the march interval change as they do in play. The drawing tests at the end also
// need an open display with loaded pictures, and judge the result by the pixels in the back
// buffer.
class FormationTest : public FormationFixture {};

// ---- March, reversal and descent ---------------------------------------------------

TEST_F(FormationTest, MarchesOneStepLeftEveryInterval) {
  // The formation is 6 * 65 - 15 = 375 wide, and (800 - 375) / 2 is cut to 212 by integer
  // division.
  ASSERT_FLOAT_EQ(formationX, 212);  // six columns, centred
  // Half of the 2-second starting interval, so the first call only fills the timer and the second
  // one reaches the interval and steps.
  frameDelta = 1.0f;
  marchAndAnimate();
  EXPECT_FLOAT_EQ(formationX, 212);
  marchAndAnimate();
  EXPECT_FLOAT_EQ(formationX, 197);
  EXPECT_FLOAT_EQ(marchTimer, 0);
  EXPECT_FLOAT_EQ(formationY, 50);
}

TEST_F(FormationTest, ReversesAtTheEdgesOfTheLivingColumns) {
  struct Case {
    float startX;
    int16_t step;
    int16_t emptyLeft, emptyRight;
    bool reverses;
  };
  // Six columns are 375 wide; a turn comes at left <= 15 or right >= 785,
  // measured from the outermost living columns (65 pixels apart).
  const Case cases[] = {
      {30, -15, 0, 0, true},   {31, -15, 0, 0, false}, {-35, -15, 1, 0, true},
      {-34, -15, 1, 0, false}, {395, 15, 0, 0, true},  {394, 15, 0, 0, false},
      {460, 15, 0, 1, true},   {459, 15, 0, 1, false}, {525, 15, 0, 2, true},
      {-100, 15, 1, 0, true},  // left beyond the limit, it turns at every tick
  };
  // The limits are checked after the step. From 30 a step of -15 puts the left edge at 15, which
  // turns; from 31 it is 16, which does not. With one empty column on the left, -35 becomes -50,
  // and the living edge is -50 + 65 = 15. On the right, 460 becomes 475, and 475 + 375 - 65 = 785.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.startX << " step " << c.step);
    formationX = c.startX;
    formationY = 50;
    marchStep = c.step;
    emptyColumnsLeft = c.emptyLeft;
    emptyColumnsRight = c.emptyRight;
    marchTimer = 0;
    // Equal to the march interval, so the single call below makes exactly one step.
    frameDelta = 2.0f;
    marchAndAnimate();
    // The step of the turning tick is kept.
    EXPECT_FLOAT_EQ(formationX, c.startX + c.step);
    // A turn flips the sign of the step and lowers the formation by the descent step of 25, from
    // 50 to 75.
    EXPECT_EQ(marchStep, c.reverses ? -c.step : c.step);
    EXPECT_FLOAT_EQ(formationY, c.reverses ? 75 : 50);
  }
}

// Ticks until the first reversal; returns how many it took.
int ticksToFirstTurn() {
  // At least as long as the interval in use, even after kills have shortened it. Each call still
  // makes one step, because the timer restarts from 0 instead of keeping the surplus.
  frameDelta = 2.0f;
  for (int tick = 1; tick <= 100; ++tick) {
    marchAndAnimate();
    // The fixture starts with a step of -15, so a positive step means the turn has happened.
    if (marchStep > 0) return tick;
  }
  // No turn within 100 ticks; the callers' comparison with a tick count then fails instead of the
  // loop running forever.
  return -1;
}

TEST_F(FormationTest, FirstLevelTurnsAtTheLeftEdgeAndDropsOneStep) {
  // 212 - 13 * 15 = 17 is still right of the limit of 15; the fourteenth step reaches 2 and turns.
  EXPECT_EQ(ticksToFirstTurn(), 14);
  EXPECT_FLOAT_EQ(formationX, 2);
  EXPECT_FLOAT_EQ(formationY, 75);
}

TEST_F(FormationTest, EmptyLeftColumnLetsTheFormationTravelOnePitchFurther) {
  for (int row = 0; row < 5; ++row) kill(row, 0);
  ASSERT_EQ(emptyColumnsLeft, 1);
  // The living edge starts at 212 + 65 = 277. After 17 steps it is at 22, after 18 at 7, which
  // turns; the formation's own x is then 212 - 270 = -58.
  EXPECT_EQ(ticksToFirstTurn(), 18);
  EXPECT_FLOAT_EQ(formationX, -58);
  EXPECT_FLOAT_EQ(formationY, 75);
}

TEST_F(FormationTest, EmptyRightColumnsDelayTheTurnAtTheRightEdge) {
  for (int row = 0; row < 5; ++row) kill(row, 5);
  // Column 5 has to be empty before column 4 counts as an edge column. The ten kills also shorten
  // the interval to 0.5, which a frame of 2 seconds still covers with one step per call.
  for (int row = 0; row < 5; ++row) kill(row, 4);
  ASSERT_EQ(emptyColumnsRight, 2);
  formationX = 500;
  marchStep = 15;
  frameDelta = 2.0f;
  marchAndAnimate();  // living columns end at 515 + 375 - 130 = 760
  marchAndAnimate();  // 775
  EXPECT_EQ(marchStep, 15);
  marchAndAnimate();  // 790 >= 785
  EXPECT_EQ(marchStep, -15);
  EXPECT_FLOAT_EQ(formationX, 545);
  EXPECT_FLOAT_EQ(formationY, 75);
}

// ---- Hits, kills and the speed-up ------------------------------------------------------

TEST_F(FormationTest, HitsFlashAndScoreOneUntilTheKillScoresFive) {
  // Ten hit points against shots of 4 damage leave 6, then 2, then kill on the third hit.
  buildFormation(6, {10, 10, 10, 10, 10}, {0, 0, 0, 0, 0});
  const AlienCell& cell = formation[1][3];
  aimShot(1, 3, 4);
  hitAliensWithPlayerShots();
  EXPECT_EQ(cell.hitPoints, 6);
  EXPECT_EQ(cell.alive, 1);
  EXPECT_FLOAT_EQ(cell.hitFlash, 0.12f);
  EXPECT_EQ(score, 1);
  EXPECT_EQ(playerShots[0].active, 0);
  // The hit gives back the 100 load and the one shot count that aimShot added; without that the
  // player's weapon would stay loaded by shots that are gone.
  EXPECT_EQ(weaponLoad, 0);
  EXPECT_EQ(playerShotCount, 0);

  aimShot(1, 3, 4);
  hitAliensWithPlayerShots();
  EXPECT_EQ(score, 2);
  aimShot(1, 3, 4);
  hitAliensWithPlayerShots();
  EXPECT_EQ(cell.alive, 0);
  // The killing hit adds 5 in place of the 1 for a plain hit: 1 + 1 + 5 = 7.
  EXPECT_EQ(score, 7);
  EXPECT_EQ(aliensLeft, 29);
  EXPECT_FLOAT_EQ(killTimer, 2.5f);
  EXPECT_EQ(playerShotCount, 0);
}

TEST_F(FormationTest, HitFlashFadesWithTheFrameTime) {
  buildFormation(6, {10, 10, 10, 10, 10}, {0, 0, 0, 0, 0});
  aimShot(0, 0, 1);
  hitAliensWithPlayerShots();
  frameDelta = 0.1f;
  fadeHitFlashes();
  EXPECT_NEAR(formation[0][0].hitFlash, 0.02f, 1e-6);
  fadeHitFlashes();
  // 0.12 - 0.1 - 0.1 is about -0.08. The value is not clamped to 0, so code that reads hitFlash
  // has to test for greater than 0, not for unequal to 0.
  EXPECT_LT(formation[0][0].hitFlash, 0);  // may end slightly below 0
  const float ended = formation[0][0].hitFlash;
  // Once the flash is at or below 0 it is left alone, so it does not drift further down.
  fadeHitFlashes();
  EXPECT_FLOAT_EQ(formation[0][0].hitFlash, ended);
}

TEST_F(FormationTest, ASpentShotHitsOnlyTheFirstAlienItOverlaps) {
  // 80 pixels wide: it covers columns 0 and 1 of row 0, and row 1 below.
  PlayerShot& shot = aimShot(0, 0, 100, 0, 80, 60);
  // Moved from the cell's middle to its left edge, the shot ends at 212 + 80 = 292, 15 pixels into
  // column 1, which starts at 277.
  shot.x = static_cast<float>(cellLeft(0));
  hitAliensWithPlayerShots();
  EXPECT_EQ(formation[0][0].alive, 0);
  EXPECT_EQ(formation[0][1].alive, 1);
  EXPECT_EQ(formation[1][0].alive, 1);
  EXPECT_EQ(aliensLeft, 29);
}

TEST_F(FormationTest, InactiveShotsAndDeadAliensAreIgnored) {
  PlayerShot& shot = aimShot(4, 2, 100);
  // Aimed so that it would kill if it counted; the active flag is the only thing that keeps the
  // alien alive.
  shot.active = 0;
  hitAliensWithPlayerShots();
  EXPECT_EQ(formation[4][2].alive, 1);

  kill(4, 2);
  aimShot(4, 2, 100);
  hitAliensWithPlayerShots();
  EXPECT_EQ(playerShots[0].active, 1);  // flies on through the gap
  EXPECT_EQ(aliensLeft, 29);
}

TEST_F(FormationTest, KillsSpeedUpTheMarchAtEveryFifthAndTheNextToLast) {
  std::vector<float> intervals;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column) {
      kill(row, column);
      intervals.push_back(marchInterval);
    }
  }
  // The later conditions override the earlier ones. Kills 5, 10, 15, 20 and 25 take entries 0 to
  // 4, kill 29 takes entry 5 and kill 30 takes entry 6. Without the override, kill 30 would
  // compute 30 / 5 - 1 = 5, one entry too early.
  for (int kills = 1; kills <= 30; ++kills) {
    float expected = 2.0f;
    if (kills >= 5) expected = kLevel1Intervals[kills / 5 - 1];
    if (kills >= 25) expected = kLevel1Intervals[4];
    if (kills == 29) expected = kLevel1Intervals[5];
    if (kills == 30) expected = kLevel1Intervals[6];
    EXPECT_FLOAT_EQ(intervals[kills - 1], expected) << "after kill " << kills;
  }
  EXPECT_EQ(aliensLeft, 0);
  // The index has moved past the seven entries used: five for the fifths up to 25, one for the
  // next-to-last alien and one for the last.
  EXPECT_EQ(marchTableIndex, 7);
  EXPECT_EQ(score, 150);
}

TEST_F(FormationTest, KillBookkeepingFollowsTheEmptyEdges) {
  struct Kill {
    int row, column;
  };
  struct Case {
    const char* what;
    std::vector<Kill> kills;
    int16_t emptyLeft, emptyRight, emptyBottom;
    int column;  // whose lowest living row is checked
    int16_t lowest;
  };
  const auto wholeColumn = [](int c) {
    // Killed from the top down, so the lowest living row stays 4 until the last kill. It must then
    // pass over the four dead cells above and end at -1, the value for an empty column.
    return std::vector<Kill>{{0, c}, {1, c}, {2, c}, {3, c}, {4, c}};
  };
  const auto wholeRow = [](int r) {
    return std::vector<Kill>{{r, 0}, {r, 1}, {r, 2}, {r, 3}, {r, 4}, {r, 5}};
  };
  std::vector<Kill> outerColumns = wholeColumn(0);
  for (Kill k : wholeColumn(1)) outerColumns.push_back(k);
  for (Kill k : wholeColumn(5)) outerColumns.push_back(k);
  const Case cases[] = {
      {"one alien", {{4, 3}}, 0, 0, 0, 3, 3},
      {"a middle alien of a column", {{2, 3}}, 0, 0, 0, 3, 4},
      {"left column", wholeColumn(0), 1, 0, 0, 0, -1},
      {"an inner column only", wholeColumn(2), 0, 0, 0, 2, -1},
      {"two left, one right column", outerColumns, 2, 1, 0, 5, -1},
      {"bottom row", wholeRow(4), 0, 0, 1, 1, 3},
      {"a middle row only", wholeRow(2), 0, 0, 0, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the counters and revives the aliens, so the cases do not build on each other.
    buildFormation(6, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0});
    for (Kill k : c.kills) kill(k.row, k.column);
    EXPECT_EQ(emptyColumnsLeft, c.emptyLeft);
    EXPECT_EQ(emptyColumnsRight, c.emptyRight);
    EXPECT_EQ(emptyRowsBottom, c.emptyBottom);
    EXPECT_EQ(lowestAliveRow[c.column], c.lowest);
    EXPECT_EQ(aliensLeft, 30 - static_cast<int>(c.kills.size()));
  }
}

TEST_F(FormationTest, KillsStartADeathExplosionAndABurstExceptInRowTwo) {
  const auto activeExplosions = [] {
    int n = 0;
    for (const Explosion& e : explosions) n += e.state > 0 ? 1 : 0;
    return n;
  };
  kill(3, 4);
  const AlienExplosion& death = alienExplosions[0];
  EXPECT_FLOAT_EQ(death.active, 1.0f);
  // The explosion starts 5 pixels left of and above the 50 x 50 cell, which centres a 60 x 60 area
  // on it.
  EXPECT_EQ(death.x, cellLeft(4) - 5);
  EXPECT_EQ(death.y, cellTop(3) - 5);
  EXPECT_EQ(death.look, 3);
  EXPECT_EQ(death.frame, 0);
  // The burst: one explosion on the cell and 2..14 around it.
  EXPECT_GE(activeExplosions(), 3);
  EXPECT_LE(activeExplosions(), 15);
  EXPECT_EQ(explosions[0].x, cellLeft(4));
  EXPECT_EQ(explosions[0].y, cellTop(3));

  // Only the burst table is emptied. The first death explosion still holds slot 0, so the next one
  // is expected in slot 1.
  for (Explosion& e : explosions) e = {};
  kill(2, 1);
  EXPECT_FLOAT_EQ(alienExplosions[1].active, 1.0f);
  EXPECT_EQ(alienExplosions[1].look, 2);
  EXPECT_EQ(activeExplosions(), 0);
}

// ---- Animation -------------------------------------------------------------------------

TEST_F(FormationTest, AnimationSkipsFramesAfterALongFrameAndWraps) {
  // The new frame is timer / period + frame + 0.5, truncated. Walking frames run from 0 to 5;
  // picture 6 is the one shown for a hit, so the animation must wrap before it.
  AlienCell& cell = formation[1][0];  // period 0.11
  cell.frame = 1;
  frameDelta = 0.25f;  // 0.25 / 0.11 + 1 + 0.5 = 3.77
  marchAndAnimate();
  EXPECT_EQ(cell.frame, 3);
  EXPECT_FLOAT_EQ(cell.animTimer, 0);
  marchAndAnimate();  // 5.77
  EXPECT_EQ(cell.frame, 5);
  // A timer exactly equal to the period already advances the frame.
  frameDelta = 0.11f;
  marchAndAnimate();  // 6.5 wraps to 0
  EXPECT_EQ(cell.frame, 0);
  frameDelta = 0.05f;
  marchAndAnimate();
  EXPECT_EQ(cell.frame, 0);
  EXPECT_FLOAT_EQ(cell.animTimer, 0.05f);
}

TEST_F(FormationTest, RowTwoOpensItsEyesAndBlinksOneTimeInTen) {
  // Each period of an open-eyed row-2 alien draws one number; 1 in 10 blinks.
  frameDelta = 0.17f;  // the row-2 period
  for (int column = 0; column < 6; ++column) formation[2][column].blinkOpen = 1;
  seedRandom(1);  // the first of six draws blinks, the others do not
  std::vector<bool> blinks;
  // Predicts the draws in the order the update makes them, one per column from left to right. An
  // extra draw by another row would shift the sequence and break the comparison below.
  for (int column = 0; column < 6; ++column) blinks.push_back(vx::rand() % 10 == 1);
  // Guards the choice of seed: the test needs at least one alien that blinks and one that does
  // not.
  ASSERT_TRUE(blinks[0]);
  ASSERT_FALSE(blinks[1]);
  seedRandom(1);
  marchAndAnimate();
  for (int column = 0; column < 6; ++column) {
    const AlienCell& cell = formation[2][column];
    EXPECT_EQ(cell.blinkOpen, blinks[column] ? 0 : 1);
    EXPECT_EQ(cell.frame, blinks[column] ? 1 : 0);
  }
  // A closed eye opens at the next period without a draw.
  formation[2][0].blinkOpen = 0;
  formation[2][0].frame = 1;
  seedRandom(5);
  const int firstDraw = vx::rand();
  seedRandom(5);
  // Keeps the other five below their period, at -1 + 0.17, so they draw nothing and any draw seen
  // must come from column 0.
  for (int column = 1; column < 6; ++column) formation[2][column].animTimer = -1;
  marchAndAnimate();
  EXPECT_EQ(formation[2][0].blinkOpen, 1);
  EXPECT_EQ(formation[2][0].frame, 0);
  EXPECT_EQ(vx::rand(), firstDraw);
}

// ---- Alien voices ----------------------------------------------------------------------

TEST_F(FormationTest, AVoiceIsRolledWhenTwelveSecondsHavePassed) {
  soundOn = 1;
  // The fixture's SetUp does not reset this timer, so each voice test sets it itself.
  alienVoiceTimer = 0;
  frameDelta = 6.0f;
  seedRandom(4);
  alienVoices();
  alienVoices();  // exactly 12 s: not yet
  EXPECT_EQ(drawsSince(4), 0);
  EXPECT_FLOAT_EQ(alienVoiceTimer, 12.0f);
  // drawsSince reads from the generator and reseeds it, so the sequence has to be restarted before
  // draws are counted again.
  seedRandom(4);
  alienVoices();
  EXPECT_EQ(drawsSince(4), 1);
  EXPECT_FLOAT_EQ(alienVoiceTimer, 0);
}

TEST_F(FormationTest, AliensAreSilentWithoutSoundInLevel36AndDuringTheCountdown) {
  struct Case {
    const char* what;
    int16_t sound;
    int level;
    float countdown;
  };
  const Case cases[] = {
      {"sound effects off", 0, 1, 0}, {"level 36", 1, 36, 0}, {"countdown", 1, 1, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soundOn = c.sound;
    currentLevel = c.level;
    levelCountdown = c.countdown;
    // One more frame of 2 seconds would pass the 12-second limit. The timer staying at 11 shows
    // that silence stops the clock as well as the draw.
    alienVoiceTimer = 11.0f;
    frameDelta = 2.0f;
    seedRandom(4);
    alienVoices();
    EXPECT_FLOAT_EQ(alienVoiceTimer, 11.0f);
    EXPECT_EQ(drawsSince(4), 0);
  }
}

// ---- Death explosions ------------------------------------------------------------------

TEST_F(FormationTest, DeathExplosionsPlayEachFrameOfTheirLookAndEnd) {
  struct Case {
    int look;
    float delta;
    int updatesToEnd;
  };
  const Case cases[] = {
      {0, 0.06f, 9},
      {2, 0.06f, 10},
      {4, 0.06f, 9},
      {2, 1.0f, 1},  // a long frame skips past the last frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "look " << c.look << " delta " << c.delta);
    for (AlienExplosion& e : alienExplosions) e = {};
    spawnAlienExplosion(c.look, 0);
    frameDelta = c.delta;
    int updates = 0;
    // The cap of 100 turns an explosion that never ends into a failed comparison instead of an
    // endless loop.
    while (alienExplosions[0].active != 0 && updates < 100) {
      updateAlienExplosions();
      ++updates;
    }
    EXPECT_EQ(updates, c.updatesToEnd);
  }
}

TEST_F(FormationTest, AFullDeathExplosionPoolDropsNewOnes) {
  for (AlienExplosion& e : alienExplosions) e.active = 1.0f;
  // A marker: an explosion written into this occupied slot would replace the 7.
  alienExplosions[499].x = 7;
  spawnAlienExplosion(0, 0);
  EXPECT_EQ(alienExplosions[499].x, 7);
  alienExplosions[10].active = 0;
  spawnAlienExplosion(0, 0);
  EXPECT_FLOAT_EQ(alienExplosions[10].active, 1.0f);
  EXPECT_EQ(alienExplosions[10].x, cellLeft(0) - 5);
}

// ---- Landing ---------------------------------------------------------------------------

TEST_F(FormationTest, LandingCostsALifeAndRestartsTheLevelAfterFiveSeconds) {
  formationY = 280;  // 280 + 270 = 550
  // One entry is occupied in each table, away from the first slot, so clearing just the start of a
  // table would be noticed.
  babies[7].state = 4;
  saucer.state = 1;
  explosions[3].state = 1.0f;
  alienExplosions[4].active = 1.0f;
  debris[5].active = 1;
  alienShots[2][4][5].active = 1;
  checkLanding();
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(gameOverPending, 1);
  EXPECT_EQ(playerFireLock, 1);
  EXPECT_FLOAT_EQ(levelCountdown, 5.0f);
  EXPECT_EQ(saucer.state, 0);
  EXPECT_EQ(babies[7].state, 0);
  EXPECT_FLOAT_EQ(explosions[3].state, 0);
  EXPECT_FLOAT_EQ(alienExplosions[4].active, 0);
  EXPECT_EQ(debris[5].active, 0);
  EXPECT_EQ(alienShots[2][4][5].active, 0);
  EXPECT_EQ(shieldsActive, 0);

  // The frozen formation stays down during the countdown: no further life.
  checkLanding();
  EXPECT_EQ(lives, 2);
  EXPECT_FLOAT_EQ(levelCountdown, 5.0f);
}

TEST_F(FormationTest, LandingLineAndShieldLine) {
  struct Case {
    const char* what;
    float y;
    int16_t emptyBottom;
    int boss;
    int level;
    bool lands;
    bool shieldsGo;
  };
  const Case cases[] = {
      {"just above the ground", 279, 0, 0, 1, false, true},
      {"on the ground", 280, 0, 0, 1, true, true},
      {"empty bottom row: one row further", 334, 1, 0, 1, false, true},
      {"empty bottom row on the ground", 335, 1, 0, 1, true, true},
      {"just above the shields", 179, 0, 0, 1, false, false},
      {"at the shields", 180, 0, 0, 1, false, true},
      {"boss level", 400, 0, 3, 36, false, true},
      {"level 36 without boss", 400, 0, 0, 36, false, true},
  };
  // The lowest living edge is y + 270 less 55 for each empty bottom row. It lands at 550 and
  // removes the shields at 450: 335 + 270 - 55 = 550, and 180 + 270 = 450. On level 36 no life is
  // lost, but the shields still go.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lives = 3;
    // A pending game over left by the case before would keep the next landing from costing a life.
    gameOverPending = 0;
    levelCountdown = 0;
    shieldsActive = 1;
    formationY = c.y;
    emptyRowsBottom = c.emptyBottom;
    bossNumber = c.boss;
    currentLevel = c.level;
    checkLanding();
    EXPECT_EQ(lives, c.lands ? 2 : 3);
    EXPECT_EQ(gameOverPending, c.lands ? 1 : 0);
    EXPECT_EQ(shieldsActive, c.shieldsGo ? 0 : 1);
  }
}

TEST_F(FormationTest, LandingWithTheLastLifeEndsTheGameWithoutACountdown) {
  lives = 1;
  formationY = 300;
  checkLanding();
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(gameOverPending, 1);
  // With no life left there is no level to restart, so the five-second countdown is not started.
  EXPECT_FLOAT_EQ(levelCountdown, 0);
}

TEST_F(FormationTest, LandingWhileTheGameIsEndingCostsNoLife) {
  lives = 2;
  // The countdown is 0 here, so this flag alone has to prevent the loss of a life.
  gameOverPending = 1;
  formationY = 300;
  checkLanding();
  EXPECT_EQ(lives, 2);
}

TEST_F(FormationTest, LandingAlarmSoundsOnceAndNotForTheLastLife) {
  soundOn = 1;
  formationY = 300;
  levelCountdown = 5.0f;  // a landing already under way keeps its mark
  // Not reset by the fixture's SetUp, so the mark of an earlier test could otherwise still be set.
  landingSoundPlayed = 0;
  checkLanding();
  EXPECT_EQ(landingSoundPlayed, 1);

  landingSoundPlayed = 0;
  lives = 1;
  gameOverPending = 0;
  checkLanding();
  EXPECT_EQ(landingSoundPlayed, 0);
}

// ---- Drawing ---------------------------------------------------------------------------

class FormationDrawingTest : public FormationFixture {
 protected:
  // The display and pictures are opened once for the whole suite; each test then only clears the
  // back buffer.
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  void SetUp() override {
    // This override replaces the fixture's SetUp, so the formation has to be built by an explicit
    // call.
    FormationFixture::SetUp();
    ASSERT_NE(alienSprites[0][0], nullptr);
    displayDevice.clear(0);
  }

  static uint16_t pixel(int x, int y) {
    // Rows are 800 pixels apart and nothing checks the range, so callers must stay inside the back
    // buffer.
    return plat::surfacePixels(displayDevice.backBuffer()->surface)[y * 800 + x];
  }
  static bool drawnIn(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        if (pixel(x, y) != 0) return true;
      }
    }
    return false;
  }
  // Whether the 50 x 50 cell shows exactly what sprite draws there.
  static bool showsPicture(Sprite* sprite, int left, int top) {
    const uint16_t* source = plat::surfacePixels(sprite->sheet->surface);
    const int pitch = 50;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 50; ++x) {
        // A source pixel of 0 is transparent and is skipped. The picture is read from the start of
        // its sheet with rows of 50 pixels, so this works for sheets that hold a single
        // 50-pixel-wide picture.
        const uint16_t s = source[y * pitch + x];
        if (s != 0 && pixel(left + x, top + y) != s) return false;
      }
    }
    return true;
  }
};

TEST_F(FormationDrawingTest, DrawsLivingAliensWithTheirFrameOrHitPicture) {
  // The kill also starts explosions on this cell. The cell must still stay blank, because
  // drawFormation draws only the aliens.
  kill(0, 0);
  formation[1][2].frame = 3;
  // A flash above 0 selects picture 6 in place of the current frame.
  formation[3][4].hitFlash = 0.1f;
  drawFormation();
  EXPECT_FALSE(drawnIn(cellLeft(0), cellTop(0), 50, 50));
  EXPECT_TRUE(showsPicture(alienSprites[1][3], cellLeft(2), cellTop(1)));
  EXPECT_TRUE(showsPicture(alienSprites[3][6], cellLeft(4), cellTop(3)));
  EXPECT_TRUE(drawnIn(cellLeft(5), cellTop(4), 50, 50));
  // Nothing between the cells.
  EXPECT_FALSE(drawnIn(cellLeft(0) + 50, cellTop(1), 15, 50));
}

TEST_F(FormationDrawingTest, DrawsRunningDeathExplosionsOnly) {
  spawnAlienExplosion(2, 3);
  alienExplosions[0].frame = 4;
  // The copy has the same look and frame, so apart from its place only the active value of 0 can
  // keep it off the screen.
  alienExplosions[1] = alienExplosions[0];
  alienExplosions[1].x = 500;
  alienExplosions[1].y = 400;
  alienExplosions[1].active = 0;
  drawAlienExplosions();
  EXPECT_TRUE(drawnIn(alienExplosions[0].x, alienExplosions[0].y, 60, 60));
  EXPECT_FALSE(drawnIn(500, 400, 60, 60));
}

}  // namespace
