/*
 * Hands single platform messages to vx::windowProcedure and checks what they do to the game's
 * globals: the state, the menu values, the activity flag and the key table. The fixture resets the
 * headless backend and gives the menu values that a reset must change, so a test can tell a menu
 * that was reset from one left alone. The globals outlive a test, so tests that depend on the
 * state set it first, and the table-driven ones call SetUp again for every row.
 */
#include <gtest/gtest.h>

#include "engine/input_devices.h"
#include "game/score.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "screens/menu_state.h"
#include "shell/game_state.h"
#include "shell/window_procedure.h"

namespace {

void escape() {
  vx::windowProcedure({plat::MessageType::kEscapeKeyDown, 0});
}

class WindowProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    vx::menuSelection = 4;
    vx::menuMarkerOffset = 150;
    vx::menuInputTimer = 0.25f;
  }
  // Holds only if all three values moved away from SetUp's 4, 150 and 0.25, so a reset that never
  // ran cannot pass.
  void expectMenuReset() {
    EXPECT_EQ(vx::menuSelection, 1);
    EXPECT_EQ(vx::menuMarkerOffset, 0);
    EXPECT_EQ(vx::menuInputTimer, 0);
  }
};

TEST_F(WindowProcedureTest, ActivityFollowsTheFocus) {
  vx::windowProcedure({plat::MessageType::kActivate, 0});
  EXPECT_EQ(vx::appActive, 0);
  vx::windowProcedure({plat::MessageType::kActivate, 1});
  EXPECT_EQ(vx::appActive, 1);
}

TEST_F(WindowProcedureTest, ClosingTheWindowEndsTheLoop) {
  vx::windowProcedure({plat::MessageType::kClose, 0});
  plat::Message m = plat::messageGet();
  ASSERT_EQ(m.type, plat::MessageType::kDestroy);
  // No message loop runs here, so the test passes the destroy message back by hand to get to
  // kQuit.
  vx::windowProcedure(m);
  m = plat::messageGet();
  EXPECT_EQ(m.type, plat::MessageType::kQuit);
  EXPECT_EQ(m.param, 0);
}

TEST_F(WindowProcedureTest, EscapeOnTheLogosGoesToTheMainMenuSwallowingTheKeys) {
  vx::gameState = vx::STATE_LOGOS;
  // Both entries start nonzero, so the zeros below show that Escape cleared them.
  vx::inputDevices.keys[plat::kKeySpace] = 0x80;
  vx::inputDevices.keys[plat::kKeyReturn] = 0x80;
  escape();
  EXPECT_EQ(vx::gameState, vx::STATE_MAIN_MENU);
  EXPECT_EQ(vx::inputDevices.keys[plat::kKeySpace], 0);
  EXPECT_EQ(vx::inputDevices.keys[plat::kKeyReturn], 0);
  expectMenuReset();
}

TEST_F(WindowProcedureTest, SharedScreensReturnByOrigin) {
  struct Case {
    int16_t state, origin, expected;
  } cases[] = {
      {vx::STATE_HIGH_SCORES, 0, vx::STATE_MAIN_MENU},
      {vx::STATE_HIGH_SCORES, 1, vx::STATE_PAUSE_MENU},
      {vx::STATE_HIGH_SCORES, 2, vx::STATE_HIGH_SCORES},  // any other origin: no change
      {vx::STATE_GRAPHICS_OPTIONS, 1, vx::STATE_OPTIONS},
      {vx::STATE_SOUND_OPTIONS, 0, vx::STATE_OPTIONS},
  };
  for (const Case& c : cases) {
    // gtest calls SetUp once per test, not per row; without this the zeros left by one row would
    // let the next pass.
    SetUp();
    vx::gameState = c.state;
    vx::menuOrigin = c.origin;
    // Starts at 1 so that clearing shows: only the sound options row expects 0 afterwards.
    vx::gameOverPending = 1;
    escape();
    EXPECT_EQ(vx::gameState, c.expected) << c.state << " from " << c.origin;
    expectMenuReset();
    EXPECT_EQ(vx::gameOverPending, c.state == vx::STATE_SOUND_OPTIONS ? 0 : 1);
  }
  // A global that later tests share, so a failed or reordered row must not leave it at 1.
  vx::gameOverPending = 0;
}

TEST_F(WindowProcedureTest, EscapeOnTheGameOverScreenDoesNothing) {
  vx::gameState = vx::STATE_GAME_OVER;
  escape();
  EXPECT_EQ(vx::gameState, vx::STATE_GAME_OVER);
  EXPECT_EQ(vx::menuSelection, 4);
}

// A player who turns away (a hidden page) finds a game in play paused when
// coming back, as Escape would have left it; every other screen, the main
// menu above all (where Escape quits), stays as it was.
TEST_F(WindowProcedureTest, TurningAwayPausesOnlyAGameInPlay) {
  struct Case {
    int16_t state, expected;
  } cases[] = {
      {vx::STATE_PLAYING, vx::STATE_PAUSE_MENU},  {vx::STATE_PAUSE_MENU, vx::STATE_PAUSE_MENU},
      {vx::STATE_MAIN_MENU, vx::STATE_MAIN_MENU}, {vx::STATE_LOGOS, vx::STATE_LOGOS},
      {vx::STATE_OPTIONS, vx::STATE_OPTIONS},     {vx::STATE_HIGH_SCORES, vx::STATE_HIGH_SCORES},
      {vx::STATE_GAME_OVER, vx::STATE_GAME_OVER}, {vx::STATE_ENDING, vx::STATE_ENDING},
      {vx::STATE_CREDITS, vx::STATE_CREDITS},
  };
  for (const Case& c : cases) {
    SetUp();
    vx::gameState = c.state;
    vx::menuOrigin = 0;
    vx::windowProcedure({plat::MessageType::kPlayerAway, 0});
    EXPECT_EQ(vx::gameState, c.expected) << "from " << c.state;
    if (c.state == vx::STATE_PLAYING) {
      expectMenuReset();
    } else {
      EXPECT_EQ(vx::menuSelection, 4) << "the menu of " << c.state << " is left alone";
    }
    EXPECT_FALSE(plat::messagePending()) << "nothing closes the window from " << c.state;
  }
  // Turning away is not Escape: activity follows the focus messages alone.
  vx::appActive = 1;
  // The last row left another state behind, and playing is the one in which this message acts.
  vx::gameState = vx::STATE_PLAYING;
  vx::windowProcedure({plat::MessageType::kPlayerAway, 0});
  EXPECT_EQ(vx::appActive, 1);
}

}  // namespace
