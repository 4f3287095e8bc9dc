// The player's ship: steering within the margins, the death sequence, the
// explosion with its respawn, and which picture is drawn.
#include "game/ship.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "catalogue/sound_catalogue.h"
#include "enemies/alien_weapons.h"
#include "enemies/babies.h"
#include "enemies/boss.h"
#include "enemies/formation.h"
#include "engine/input_devices.h"
#include "engine/sound_table.h"
#include "game/explosions.h"
#include "game/score.h"
#include "game_pictures.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "shell/frame_clock.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vx {
namespace {

// Exactly representable: one steering step is 425 / 64 = 6.640625 pixels.
constexpr float kDelta = 1.0f / 64;
// Equals the playerSpeed of 425 that SetUp sets times kDelta, so changing either of those means
// changing this too. Dividing by a power of two keeps the product exact, and the steering table
// relies on that for its rows that land right on a margin.
constexpr float kStep = 425.0f / 64;

// Input state is a global that the tests write directly. A key or mouse count left over from one
// table row would steer the ship in the next, so rows call this as well as the fixture.
void clearInput() {
  std::memset(inputDevices.keys, 0, sizeof inputDevices.keys);
  inputDevices.mouseDX = inputDevices.mouseDY = 0;
  inputDevices.mouseLeft = inputDevices.mouseRight = inputDevices.mouseMiddle = 0;
  inputDevices.joyX = inputDevices.joyY = 0;
  inputDevices.joyButton1 = inputDevices.joyButton2 = 0;
}

// The ship code works on globals, so SetUp gives known values to those these tests depend on. A
// test then changes just the values it is about.
class ShipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearInput();
    playerX = 375;
    playerY = 540;
    playerWidth = playerHeight = 50;
    // With a margin of 100 and a ship 50 wide on the 800 pixel screen, playerX may run from 100 to
    // 800 - 100 - 50 = 650, the two limits used in the steering tests.
    playerMargin = 100;
    playerSpeed = 425;
    playerEnergy = playerEnergyMax = 200;
    energyBarLength = 50;
    playerDying = 0;
    // Frame 9 is the resting value: the explosion runs through frames 0 to 8 and is over when it
    // reaches 9.
    explosionFrame = 9;
    explosionTimer = 0;
    hitFlashTime = 0;
    joystickOn = 0;
    joystickDeadZone = 0;
    joystickCentre = 0;
    soundOn = 0;
    score = 0;
    lives = 3;
    gameOverPending = 0;
    frameDelta = kDelta;
    clearExplosions();
    clearAlienShots();
    for (BabyAlien& baby : babies) baby.state = 0;
  }
  // The joystick settings outlive the test as globals, so they are switched off again here along
  // with the keys.
  void TearDown() override {
    clearInput();
    joystickOn = 0;
    joystickDeadZone = 0;
    joystickCentre = 0;
  }

  // Runs the explosion with frames exactly one explosion frame long.
  static void explosionSteps(int steps) {
    // Equal to the frame time that startDeathSequence sets, so each call advances one frame as
    // long as the timer starts at 0. Call startDeathSequence first. frameDelta stays at 0.07
    // afterwards.
    frameDelta = 0.07f;
    for (int i = 0; i < steps; ++i) updateShipExplosion();
  }
};

// ---- Steering --------------------------------------------------------------------

struct SteerCase {
  const char* name;
  float startX;
  bool leftKey, rightKey;
  int mouseDX;
  int joystickOn, joyX, deadZone, centre;
  // Left edge of the ship after a single steerShip call.
  float expectedX;
};

TEST_F(ShipTest, SteeringFollowsEveryDeviceAndRefusesAStepPastTheMargin) {
  // A device gives a direction, not a distance, so 40 mouse counts move the ship as far as one.
  // The joystick is measured from its centre: a reading of 100 with centre 200 is -100, which lies
  // beyond the dead zone of 50 and steers left. At a margin, 106.5 - 6.640625 = 99.859375 would
  // fall below 100, so the ship stays at 106.5 and is not moved up to the margin.
  const SteerCase cases[] = {
      {"left key", 375, true, false, 0, 0, 0, 0, 0, 375 - kStep},
      {"right key", 375, false, true, 0, 0, 0, 0, 0, 375 + kStep},
      {"both keys: left, then back right", 375, true, true, 0, 0, 0, 0, 0, 375},
      {"mouse left by one count", 375, false, false, -1, 0, 0, 0, 0, 375 - kStep},
      {"mouse right by many counts: still one step", 375, false, false, 40, 0, 0, 0, 0,
       375 + kStep},
      {"joystick ignored while switched off", 375, false, false, 0, 0, -900, 10, 0, 375},
      {"joystick left", 375, false, false, 0, 1, -900, 10, 0, 375 - kStep},
      {"joystick right", 375, false, false, 0, 1, 900, 10, 0, 375 + kStep},
      {"uncalibrated joystick at rest", 375, false, false, 0, 1, 0, 1, 0, 375},
      {"joystick exactly at the dead zone", 375, false, false, 0, 1, -50, 50, 0, 375},
      {"joystick just past the dead zone", 375, false, false, 0, 1, -51, 50, 0, 375 - kStep},
      {"calibrated centre shifts the dead zone", 375, false, false, 0, 1, 100, 50, 200,
       375 - kStep},
      {"left step landing exactly on the margin", 100 + kStep, true, false, 0, 0, 0, 0, 0, 100},
      {"left step past the margin refused whole", 106.5f, true, false, 0, 0, 0, 0, 0, 106.5f},
      {"right step landing exactly on the margin", 650 - kStep, false, true, 0, 0, 0, 0, 0, 650},
      {"right step past the margin refused whole", 643.5f, false, true, 0, 0, 0, 0, 0, 643.5f},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearInput();
    playerX = c.startX;
    // The value 0x80 marks a key as held; 0 is released.
    inputDevices.keys[plat::kKeyLeft] = c.leftKey ? 0x80 : 0;
    inputDevices.keys[plat::kKeyRight] = c.rightKey ? 0x80 : 0;
    inputDevices.mouseDX = c.mouseDX;
    joystickOn = c.joystickOn;
    inputDevices.joyX = c.joyX;
    joystickDeadZone = c.deadZone;
    joystickCentre = c.centre;
    steerShip();
    EXPECT_FLOAT_EQ(playerX, c.expectedX);
  }
}

// A step that does not fit is refused whole, so the ship may stop short of the margin, but by less
// than one step, or another step would have fitted. With 0.3 s a step is 127.5 pixels: 375, 247.5,
// 120, and there it stays.
TEST_F(ShipTest, SteeringKeepsTheShipBetweenTheMarginsWhateverTheFrameLength) {
  for (float delta : {0.001f, 0.016f, 0.05f, 0.3f}) {
    frameDelta = delta;
    inputDevices.keys[plat::kKeyLeft] = 0x80;
    // Enough calls for the shortest frame: 0.001 s gives 0.425 pixels a step, so 2000 steps could
    // cover 850 pixels, more than the 550 between the limits.
    for (int i = 0; i < 2000; ++i) steerShip();
    EXPECT_GE(playerX, 100);
    EXPECT_LT(playerX, 100 + 425 * delta);
    // Released before the right key goes down, because with both held the two steps cancel out.
    inputDevices.keys[plat::kKeyLeft] = 0;
    inputDevices.keys[plat::kKeyRight] = 0x80;
    for (int i = 0; i < 2000; ++i) steerShip();
    EXPECT_LE(playerX, 650);
    EXPECT_GT(playerX, 650 - 425 * delta);
    inputDevices.keys[plat::kKeyRight] = 0;
  }
}

TEST_F(ShipTest, HitFlashCountsDownToZero) {
  // Two frames of 0.06 s take 0.1 to 0.04 and then to -0.02, which must be stored as exactly 0 and
  // not as a negative time.
  hitFlashTime = 0.1f;
  frameDelta = 0.06f;
  fadeHitFlash();
  EXPECT_NEAR(hitFlashTime, 0.04f, 1e-6);
  fadeHitFlash();
  EXPECT_EQ(hitFlashTime, 0);
}

// ---- Death sequence --------------------------------------------------------------

TEST_F(ShipTest, DeathSequenceCostsALifeAndTwentyPointsAndStartsTheExplosion) {
  struct Case {
    int score, lives;
    int expectedScore, expectedLives;
  };
  // The rows cover the plain case, 100 - 20 = 80, then a score of 15 that stops at 0 instead of
  // going to -5, and a life count that is already 0 and must not go negative.
  for (const Case& c : {Case{100, 3, 80, 2}, Case{15, 1, 0, 0}, Case{0, 0, 0, 0}}) {
    // Each row needs the explosion slots empty again, since the checks below look for the main
    // explosion in slot 0 and count the slots in use.
    SetUp();
    score = c.score;
    lives = c.lives;
    gameOverPending = 1;  // a landing just before must not end the game
    // A hit can take more energy than is left, so both the energy and its bar start below zero
    // here and must be brought back to 0.
    playerEnergy = -40;
    energyBarLength = -10;
    // Left over from an earlier explosion and longer than a frame time of 0.07 s. Unless it is
    // reset, the first frame would be over at once.
    explosionTimer = 0.5f;
    bossChain[kBossLeftArm].x = 123;
    bossX = -30;  // the boss has swayed to the left
    // The fraction shows that the explosion position is cut to 333 and not rounded to 334.
    playerX = 333.7f;

    startDeathSequence();

    EXPECT_EQ(gameOverPending, 0);
    EXPECT_EQ(playerEnergy, 0);
    EXPECT_EQ(energyBarLength, 0);
    EXPECT_EQ(score, c.expectedScore);
    EXPECT_EQ(lives, c.expectedLives);
    EXPECT_EQ(explosionFrame, 0);
    EXPECT_EQ(explosionTimer, 0);
    EXPECT_FLOAT_EQ(explosionFrameTime, 0.07f);
    EXPECT_NE(playerDying, 0);
    EXPECT_EQ(bossChain[kBossLeftArm].x, 70) << "back where the left arm starts";
    // The main explosion sits on the ship, with a burst of 2..14 around it.
    EXPECT_EQ(explosions[0].state, 1.0f);
    EXPECT_EQ(explosions[0].x, 333);
    EXPECT_EQ(explosions[0].y, 540);
    int used = 0;
    // A state above 0 marks a slot in use. The main explosion plus a burst of 2 to 14 gives the 3
    // to 15 expected below.
    for (const Explosion& e : explosions) used += e.state > 0 ? 1 : 0;
    EXPECT_GE(used, 3);
    EXPECT_LE(used, 15);
  }
}

TEST_F(ShipTest, SeveralHitsInOneFrameRunTheDeathSequenceOnce) {
  // The first bullet leaves 60 - 50 = 10 energy and costs 5 points. The second takes the energy to
  // -40 and starts the death sequence. The third finds the ship dying and must not take a second
  // life or more points: 100 - 5 - 20 = 75.
  playerEnergy = 60;
  rowCount = 5;
  columnCount = 10;
  // Three bullets of 50 on the ship in the same frame.
  for (int slot = 0; slot < kAlienShotSlots; ++slot) {
    // The indices are slot, row and column. Row 4 and columns 0 to 2 lie inside the 5 by 10
    // formation set above.
    AlienShot& shot = alienShots[slot][4][slot];
    shot = AlienShot{};
    shot.kind = ALIEN_BULLET;
    shot.active = 1;
    // An offset of 20 with a size of 5 puts the bullet well inside the 50 pixel ship, so the
    // overlap does not hang on an edge rule.
    shot.x = playerX + 20;
    shot.y = playerY + 20;
    shot.width = shot.height = 5;
    shot.damage = 50;
  }
  score = 100;
  lives = 3;

  hitPlayerWithAlienShots();

  EXPECT_NE(playerDying, 0);
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(score, 75);  // 5 for the first hit, 20 for the death
  EXPECT_EQ(playerEnergy, 0);
  clearAlienShots();
}

TEST_F(ShipTest, DeathSoundPlaysOnlyWithSoundEffectsOn) {
  plat::headless::reset();
  plat::headless::setAudioAvailable(true);
  const auto previous = std::filesystem::current_path();
  // Sounds are loaded with the game directory as the working directory, and the previous one is
  // put back once the catalogue is loaded.
  std::filesystem::current_path(VORLANX_GAME_DIR);
  ASSERT_EQ(initSound(), 1);
  loadSoundCatalogue();
  std::filesystem::current_path(previous);
  // Without a loaded sound the silence check that follows would prove nothing.
  ASSERT_NE(explosionSounds[0][0], -1);

  startDeathSequence();
  EXPECT_EQ(soundStatus(explosionSounds[0][0]), 0);

  soundOn = 1;
  // Called twice so that the second explosion has to use the other copy while the first is still
  // playing.
  startDeathSequence();
  startDeathSequence();
  // Both copies of the explosion sound play; the other kinds stay silent.
  EXPECT_NE(soundStatus(explosionSounds[0][0]), 0);
  EXPECT_NE(soundStatus(explosionSounds[1][0]), 0);
  EXPECT_EQ(soundStatus(explosionSounds[0][1]), 0);
  shutdownSound();
}

// ---- Explosion and respawn -------------------------------------------------------

TEST_F(ShipTest, ExplosionStepsNineFramesThenRespawnsWithFullEnergy) {
  lives = 2;
  // Away from the centre, so that the return to 375, which is (800 - 50) / 2, can be seen at the
  // respawn.
  playerX = 612;
  startDeathSequence();
  // Set after the death sequence has begun, so it is the respawn that has to clear the babies and
  // the shot.
  babies[7].state = 1;
  babies[99].state = 4;
  alienShots[2][3][9].active = 1;

  // Two frames of 0.05 s gather 0.10 s. That passes the 0.07 s frame time once, and the remaining
  // 0.03 s is not carried over.
  frameDelta = 0.05f;
  updateShipExplosion();
  EXPECT_EQ(explosionFrame, 0);  // not yet a whole frame time
  updateShipExplosion();
  EXPECT_EQ(explosionFrame, 1);
  EXPECT_EQ(explosionTimer, 0);  // the surplus is dropped

  explosionSteps(7);
  EXPECT_EQ(explosionFrame, 8);
  EXPECT_NE(playerDying, 0);
  EXPECT_EQ(playerX, 612);

  // The step from frame 8 to 9 ends the explosion and does the whole respawn in the same call:
  // energy, position, babies and alien shots.
  explosionSteps(1);
  EXPECT_EQ(explosionFrame, 9);
  EXPECT_EQ(playerDying, 0);
  EXPECT_EQ(playerEnergy, 200);
  EXPECT_EQ(energyBarLength, 50);
  EXPECT_EQ(playerX, 375);
  EXPECT_EQ(babies[7].state, 0);
  EXPECT_EQ(babies[99].state, 0);
  EXPECT_EQ(alienShots[2][3][9].active, 0);
  EXPECT_EQ(gameOverPending, 0);
  EXPECT_EQ(lives, 1);

  // Nothing more happens once the ship lives again.
  explosionSteps(5);
  EXPECT_EQ(explosionFrame, 9);
  EXPECT_EQ(playerX, 375);
}

// The life is taken at the start of the explosion, but the game over flag waits for its end, so
// the player sees the last explosion through.
TEST_F(ShipTest, LosingTheLastLifeSetsGameOverOnlyWhenTheExplosionEnds) {
  lives = 1;
  startDeathSequence();
  EXPECT_EQ(lives, 0);
  explosionSteps(8);
  EXPECT_EQ(gameOverPending, 0);
  EXPECT_NE(playerDying, 0);
  explosionSteps(1);
  EXPECT_EQ(gameOverPending, 1);
  EXPECT_EQ(playerDying, 0);
  // The ship is restored even though no life is left.
  EXPECT_EQ(playerEnergy, 200);
  EXPECT_EQ(playerX, 375);
}

// ---- Drawing ---------------------------------------------------------------------

class ShipDrawingTest : public ShipTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing_support::openDisplayWithPictures()); }
  static void TearDownTestSuite() { destroyPictures(); }

  // Returns a copy, because the tests draw a second picture into the same back buffer before they
  // compare. It assumes 800 pixels of 16 bits a row with no padding.
  static std::vector<uint16_t> screen() {
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    return std::vector<uint16_t>(pixels, pixels + 800 * 600);
  }
};

TEST_F(ShipDrawingTest, DrawsTheExplosionFrameTheHitPictureOrTheShip) {
  ASSERT_NE(shipSprite, nullptr);
  // A null surface in the table stands for the plain ship, so a missing hit picture would quietly
  // turn the hit flash row into another ship row.
  ASSERT_NE(hitShip, nullptr);
  Surface* back = displayDevice.backBuffer();
  struct Case {
    const char* name;
    int dying;
    int16_t frame;
    float flash;
    Surface* surface;  // expected plain picture, or the ship sprite when null
  };
  // The order of precedence is explosion, then hit flash, then ship. The second row sets a flash
  // time during the explosion to show that it has no effect.
  const Case cases[] = {
      {"first explosion frame", 1, 0, 0, shipBlowUp[0]},
      {"last explosion frame, flash ignored", 1, 8, 0.1f, shipBlowUp[8]},
      {"hit flash", 0, 9, 0.05f, hitShip},
      {"plain ship", 0, 9, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playerX = 212.9f;
    playerDying = c.dying;
    explosionFrame = c.frame;
    hitFlashTime = c.flash;
    displayDevice.clear(0);
    drawShip();
    const std::vector<uint16_t> drawn = screen();

    // The expected picture is drawn by hand at the truncated position, 212.9 becoming 212, and the
    // two screens are compared pixel by pixel.
    displayDevice.clear(0);
    if (c.surface) {
      c.surface->blitKeyed(212, 540, back);
    } else {
      shipSprite->setPosition(212, 540);
      shipSprite->drawKeyed(back);
    }
    EXPECT_TRUE(drawn == screen());
    // Two black screens would also be equal, so this makes sure something was drawn.
    EXPECT_TRUE(drawn != std::vector<uint16_t>(800 * 600, 0)) << "nothing drawn";
  }
}

TEST_F(ShipDrawingTest, DyingShipPastItsLastFrameIsNotDrawn) {
  playerDying = 1;
  // One past shipBlowUp[8]. A dying ship must not fall back to the ship picture here either.
  explosionFrame = 9;
  displayDevice.clear(0);
  drawShip();
  EXPECT_TRUE(screen() == std::vector<uint16_t>(800 * 600, 0));
}

}  // namespace
}  // namespace vx
