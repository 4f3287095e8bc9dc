// The game-over screen: the rank of a score, the high-score insertion, the
// name entry and the ways out.
#include "screens/game_over.h"
#include "game_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

#include "catalogue/picture_catalogue.h"
#include "enemies/level.h"
#include "engine/display_device.h"
#include "engine/input_devices.h"
#include "game/score.h"
#include "persist/high_scores.h"
#include "persist/settings.h"
#include "platform/headless/headless.h"
#include "platform/keycodes.h"
#include "screens/bitmap_font.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace vx {
namespace {

class GameOverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(testing_support::openDisplayWithPictures());
    ASSERT_EQ(initClock(), 1);
    ASSERT_EQ(inputDevices.initialize(), 1);
  }
  static void TearDownTestSuite() { destroyPictures(); }

  // Each test runs in a folder of its own, so the table file it writes is
  // its own; the pictures of the game folder are reachable from there.
  void SetUp() override {
    folder_ = testing_support::makeTempFolder("vorlanx-gameover");
    ASSERT_FALSE(folder_.empty());
    previousFolder_ = std::filesystem::current_path();
    testing_support::shareFolder(std::filesystem::path(VORLANX_GAME_DIR) / "pics",
                                 folder_ / "pics");
    std::filesystem::current_path(folder_);

    std::memset(highScores, 0, sizeof highScores);
    std::memset(highScoreNames, 0, sizeof highScoreNames);
    score = 0;
    lives = 0;
    currentLevel = 4;
    gameOverPending = 1;
    gameCompleted = 0;
    soundOn = musicOn = 0;
    backgroundOn = 1;
    gameState = STATE_GAME_OVER;
    gameOverPhase = 0;
    gameOverSoundPlayed = 0;
    nameEntryShown = 0;
    gameOverFrame = 0;
    menuInputDelay = 0.25f;
    menuInputTimer = 0;
    menuSelection = 3;
    menuMarkerOffset = 100;
    frameDelta = 0;
    releaseAllKeys();
  }

  void TearDown() override {
    releaseAllKeys();
    for (char letter = 'A'; letter <= 'Z'; ++letter) plat::headless::setLetterKey(letter, 0);
    std::filesystem::current_path(previousFolder_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static void releaseAllKeys() {
    for (int code = 0; code < 256; ++code) plat::headless::setKey(uint8_t(code), false);
    std::memset(inputDevices.keys, 0, sizeof inputDevices.keys);
  }

  // The name entry with the typed name reset, ready to take a key.
  static void startNameEntry() {
    score = 100;
    evaluateGameOverScore();
    ASSERT_EQ(gameOverPhase, 2);
    menuInputTimer = 0.17f;
  }

  // One name-entry step with `code` held and the repeat delay run out.
  static void pressInNameEntry(uint8_t code) {
    plat::headless::setKey(code, true);
    menuInputTimer = 0.17f;
    nameEntryStep();
    plat::headless::setKey(code, false);
  }

  static std::string typedName() { return std::string(enteredName, kNameLength); }

  static std::string tableName(int k) {
    return std::string(&highScoreNames[k * kHighScoreNameLength], kHighScoreNameLength);
  }

  // Ten distinct entries: scores 1000, 900 .. 100, names "AAAAAAAAAA" ..
  static void fillTable() {
    for (int k = 0; k < kHighScoreCount; ++k) {
      highScores[k] = 1000 - 100 * k;
      std::memset(&highScoreNames[k * kHighScoreNameLength], 'A' + k, kHighScoreNameLength);
    }
  }

  static std::vector<uint16_t> screen() {
    const uint16_t* pixels = plat::surfacePixels(displayDevice.backBuffer()->surface);
    return std::vector<uint16_t>(pixels, pixels + 800 * 600);
  }

  static std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  // Runs whole frames until the screen is left, at most `limit` of them.
  static int framesUntilLeft(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      gameOverScreenFrame();
      if (gameState != STATE_GAME_OVER) return frame;
    }
    return -1;
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path previousFolder_;
};

TEST_F(GameOverTest, EqualScoresRankBelowAndTheLowestDoesNotEnter) {
  struct Case {
    int score, rank;
  };
  fillTable();
  for (const Case& c :
       std::vector<Case>{{5000, 0}, {1000, 1}, {950, 1}, {700, 4}, {101, 9}, {100, 10}, {0, 10}}) {
    score = c.score;
    gameOverPhase = 0;
    enteredNameLength = 7;
    std::memset(enteredName, 'Q', kNameLength);
    evaluateGameOverScore();
    EXPECT_EQ(entryRank, c.rank) << "score " << c.score;
    EXPECT_EQ(gameOverPhase, c.rank < 10 ? 2 : 1) << "score " << c.score;
    EXPECT_EQ(typedName(), "          ");
    EXPECT_EQ(enteredNameLength, 0);
  }
}

TEST_F(GameOverTest, EmptyTableTakesAnyPositiveScoreAtTheTop) {
  for (int s : {0, 1}) {
    score = s;
    evaluateGameOverScore();
    EXPECT_EQ(entryRank, s == 0 ? 10 : 0) << "score " << s;
  }
}

TEST_F(GameOverTest, InsertAtEveryPositionShiftsTheRestAndWritesTheFile) {
  for (int p = 0; p < kHighScoreCount; ++p) {
    fillTable();
    score = 1234;
    entryRank = p;
    std::memcpy(enteredName, "NEW NAME  ", kNameLength);
    gameOverPhase = 3;
    insertHighScore();

    EXPECT_EQ(gameOverPhase, 4);
    for (int k = 0; k < kHighScoreCount; ++k) {
      // Entries above p stay, p is new, the ones below move down one and
      // the old last entry is gone.
      const int from = k < p ? k : k - 1;
      const int expectedScore = k == p ? 1234 : 1000 - 100 * from;
      const std::string expectedName =
          k == p ? "NEW NAME  " : std::string(kHighScoreNameLength, char('A' + from));
      EXPECT_EQ(highScores[k], expectedScore) << "insert at " << p << ", entry " << k;
      EXPECT_EQ(tableName(k), expectedName) << "insert at " << p << ", entry " << k;
    }
    const std::vector<std::string> lines = fileLines("data/scores.qsv");
    ASSERT_EQ(lines.size(), 110u) << "insert at " << p;
    EXPECT_EQ(lines[p], "1234");
    EXPECT_EQ(lines[10 + p * 10 + 3], "*");  // the space in "NEW NAME"
  }
}

TEST_F(GameOverTest, NoRankLeavesTheTableAndTheDiskAlone) {
  fillTable();
  score = 5;
  entryRank = kNoEntryRank;
  insertHighScore();
  EXPECT_EQ(gameOverPhase, 4);
  EXPECT_EQ(highScores[9], 100);
  EXPECT_EQ(tableName(9), "JJJJJJJJJJ");
  EXPECT_FALSE(std::filesystem::exists("data/scores.qsv"));
}

TEST_F(GameOverTest, EveryLetterKeyAndSpaceTypeTheirCharacter) {
  struct Case {
    uint8_t code;
    char typed;
  };
  const std::vector<Case> cases = {
      {plat::kKeyA, 'A'}, {plat::kKeyB, 'B'}, {plat::kKeyC, 'C'},    {plat::kKeyD, 'D'},
      {plat::kKeyE, 'E'}, {plat::kKeyF, 'F'}, {plat::kKeyG, 'G'},    {plat::kKeyH, 'H'},
      {plat::kKeyI, 'I'}, {plat::kKeyJ, 'J'}, {plat::kKeyK, 'K'},    {plat::kKeyL, 'L'},
      {plat::kKeyM, 'M'}, {plat::kKeyN, 'N'}, {plat::kKeyO, 'O'},    {plat::kKeyP, 'P'},
      {plat::kKeyQ, 'Q'}, {plat::kKeyR, 'R'}, {plat::kKeyS, 'S'},    {plat::kKeyT, 'T'},
      {plat::kKeyU, 'U'}, {plat::kKeyV, 'V'}, {plat::kKeyW, 'W'},    {plat::kKeyX, 'X'},
      {plat::kKeyY, 'Y'}, {plat::kKeyZ, 'Z'}, {plat::kKeySpace, ' '}};
  for (const Case& c : cases) {
    startNameEntry();
    enteredName[0] = '#';  // so that a typed space shows
    pressInNameEntry(c.code);
    EXPECT_EQ(enteredNameLength, 1) << "key " << int(c.code);
    EXPECT_EQ(enteredName[0], c.typed) << "key " << int(c.code);
  }
  // Keys that are not part of the name type nothing.
  startNameEntry();
  for (uint8_t code : {plat::kKey1, plat::kKeyMinus, plat::kKeyComma, plat::kKeyUp})
    pressInNameEntry(code);
  EXPECT_EQ(enteredNameLength, 0);
}

// On a French AZERTY keyboard A and Q, Z and W trade places and M sits where
// a US keyboard has the semicolon. Names follow the letters on the keys.
TEST_F(GameOverTest, LettersFollowTheKeyboardLayout) {
  plat::headless::setLetterKey('A', plat::kKeyQ);
  plat::headless::setLetterKey('Q', plat::kKeyA);
  plat::headless::setLetterKey('Z', plat::kKeyW);
  plat::headless::setLetterKey('W', plat::kKeyZ);
  plat::headless::setLetterKey('M', plat::kKeySemicolon);
  startNameEntry();
  for (uint8_t code : {plat::kKeyQ, plat::kKeyA, plat::kKeyW, plat::kKeyZ, plat::kKeySemicolon,
                       plat::kKeyM, plat::kKeyB, plat::kKeySpace}) {
    pressInNameEntry(code);
  }
  // The key at the US M types a comma on this layout: nothing for a name.
  EXPECT_EQ(typedName(), "AQZWMB    ");
  EXPECT_EQ(enteredNameLength, 7);
}

TEST_F(GameOverTest, HeldKeysTypeOneCharacterPerRepeatDelay) {
  startNameEntry();
  plat::headless::setKey(plat::kKeyB, true);
  plat::headless::setKey(plat::kKeyA, true);
  frameDelta = 0.05f;
  // Ready now, then 0.05, 0.10, 0.15 and 0.17 (capped): the fifth step types again.
  for (int step = 0; step < 5; ++step) nameEntryStep();
  EXPECT_EQ(typedName(), "AA        ");    // A is tested before B; one character a step
  EXPECT_FLOAT_EQ(menuInputDelay, 0.25f);  // back to the menu delay after every step
  EXPECT_FLOAT_EQ(menuInputTimer, 0.05f);
}

TEST_F(GameOverTest, NameStopsAtTenAndBackspaceTakesTheLastOne) {
  startNameEntry();
  pressInNameEntry(plat::kKeyBack);  // nothing to take back
  EXPECT_EQ(enteredNameLength, 0);
  EXPECT_EQ(typedName(), "          ");

  const char* letters = "ABCDEFGHIJKL";
  const uint8_t codes[] = {plat::kKeyA, plat::kKeyB, plat::kKeyC, plat::kKeyD,
                           plat::kKeyE, plat::kKeyF, plat::kKeyG, plat::kKeyH,
                           plat::kKeyI, plat::kKeyJ, plat::kKeyK, plat::kKeyL};
  for (uint8_t code : codes) pressInNameEntry(code);
  EXPECT_EQ(enteredNameLength, 10);
  EXPECT_EQ(typedName(), std::string(letters, 10));
  EXPECT_EQ(enteredName[10], '\0');

  pressInNameEntry(plat::kKeyBack);
  EXPECT_EQ(enteredNameLength, 9);
  EXPECT_EQ(typedName(), "ABCDEFGHI ");
}

TEST_F(GameOverTest, EnterConfirmsOnlyOnceTheDelayHasRunOut) {
  startNameEntry();
  plat::headless::setKey(plat::kKeyReturn, true);
  menuInputTimer = 0.1f;
  nameEntryStep();
  EXPECT_EQ(gameOverPhase, 2);
  menuInputTimer = 0.17f;
  nameEntryStep();
  EXPECT_EQ(gameOverPhase, 3);
  EXPECT_FLOAT_EQ(menuInputTimer, 0);
}

TEST_F(GameOverTest, TenLettersKeepTheCursorUnderTheTenth) {
  startNameEntry();
  for (int i = 0; i < 10; ++i) pressInNameEntry(plat::kKeyW);
  displayDevice.clear(0);
  nameEntryStep();
  const std::vector<uint16_t> drawn = screen();

  displayDevice.clear(0);
  nameEntryPanel->setPosition(200, 150);
  nameEntryPanel->drawKeyed(displayDevice.backBuffer());
  drawBitmapText(225, 395, "WWWWWWWWWW", 1);
  nameCursor->setPosition(225 + 24 * 9, 423);
  nameCursor->drawOpaque(displayDevice.backBuffer());
  EXPECT_EQ(drawn, screen());
}

TEST_F(GameOverTest, TypedNameIsStoredAndWrittenThroughTheFrames) {
  score = 500;  // the empty table takes it at the top
  gameOverScreenFrame();
  ASSERT_EQ(gameOverPhase, 2);
  plat::headless::setKey(plat::kKeySpace, true);
  gameOverScreenFrame();  // reveals the name entry
  ASSERT_EQ(nameEntryShown, 1);
  plat::headless::setKey(plat::kKeySpace, false);

  for (uint8_t code : {plat::kKeyA, plat::kKeyN, plat::kKeyN}) {
    plat::headless::setKey(code, true);
    menuInputTimer = 0.17f;
    gameOverScreenFrame();
    plat::headless::setKey(code, false);
  }
  plat::headless::setKey(plat::kKeyReturn, true);
  menuInputTimer = 0.17f;
  gameOverScreenFrame();
  plat::headless::setKey(plat::kKeyReturn, false);
  EXPECT_EQ(gameOverPhase, 3);
  gameOverScreenFrame();
  EXPECT_EQ(gameOverPhase, 4);
  EXPECT_EQ(gameState, STATE_GAME_OVER);  // storing does not leave the screen

  std::vector<std::string> expected(110, std::string(1, '\0'));
  expected[0] = "500";
  for (int k = 1; k < 10; ++k) expected[k] = "0";
  for (int k = 10; k < 20; ++k) expected[k] = "*";
  expected[10] = "A";
  expected[11] = expected[12] = "N";
  EXPECT_EQ(fileLines("data/scores.qsv"), expected);
}

TEST_F(GameOverTest, TypedTextIsAskedForOnlyWhileTheNameEntryIsShown) {
  inputDevices.stopTextInput();
  score = 500;
  gameOverScreenFrame();  // the animation: no name asked for yet
  ASSERT_EQ(gameOverPhase, 2);
  EXPECT_FALSE(plat::headless::textInputActive());
  plat::headless::setKey(plat::kKeySpace, true);
  gameOverScreenFrame();  // reveals the name entry
  plat::headless::setKey(plat::kKeySpace, false);
  gameOverScreenFrame();
  EXPECT_TRUE(plat::headless::textInputActive());
  plat::headless::setKey(plat::kKeyReturn, true);
  menuInputTimer = 0.17f;
  gameOverScreenFrame();
  plat::headless::setKey(plat::kKeyReturn, false);
  EXPECT_EQ(gameOverPhase, 3);
  EXPECT_FALSE(plat::headless::textInputActive());
  gameOverScreenFrame();
  EXPECT_EQ(gameOverPhase, 4);
  EXPECT_FALSE(plat::headless::textInputActive());
}

TEST_F(GameOverTest, LeavingTheScreenEndsTypedText) {
  startNameEntry();
  nameEntryStep();
  ASSERT_TRUE(plat::headless::textInputActive());
  leaveGameOver(STATE_MAIN_MENU);
  EXPECT_FALSE(plat::headless::textInputActive());
}

TEST_F(GameOverTest, GameOverSoundOnlyWithEffectsOnAfterALostGame) {
  struct Case {
    int effects, completed, played;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 1}, {0, 0, 0}, {1, 1, 0}}) {
    soundOn = c.effects;
    gameCompleted = c.completed;
    gameOverSoundPlayed = 0;
    gameOverPhase = 0;
    score = 5;  // enters the empty table, so a won game stays on the screen
    gameOverScreenFrame();
    EXPECT_EQ(gameOverSoundPlayed, c.played) << c.effects << c.completed;
  }
}

TEST_F(GameOverTest, SpaceRevealsThenLeavesForTheMainMenu) {
  fillTable();
  score = 50;  // no entry
  delete menuBackground;
  menuBackground = nullptr;
  gameOverScreenFrame();
  EXPECT_EQ(gameOverPhase, 1);
  plat::headless::setKey(plat::kKeySpace, true);
  gameOverScreenFrame();
  EXPECT_EQ(nameEntryShown, 1);
  EXPECT_EQ(gameState, STATE_GAME_OVER);
  gameOverScreenFrame();  // still held: the press that revealed does not leave
  EXPECT_EQ(gameState, STATE_GAME_OVER);
  plat::headless::setKey(plat::kKeySpace, false);
  gameOverScreenFrame();
  plat::headless::setKey(plat::kKeySpace, true);
  gameOverScreenFrame();

  EXPECT_EQ(gameState, STATE_MAIN_MENU);
  EXPECT_EQ(gameOverPhase, 0);
  EXPECT_EQ(gameOverPending, 0);
  EXPECT_EQ(nameEntryShown, 0);
  EXPECT_EQ(gameOverFrame, 0);
  EXPECT_EQ(menuSelection, 1);
  EXPECT_EQ(menuMarkerOffset, 0);
  EXPECT_FLOAT_EQ(menuInputTimer, 0);
  ASSERT_NE(menuBackground, nullptr);
  EXPECT_EQ(menuBackground->sheet->width, 800);  // the picture really loaded
  EXPECT_FALSE(std::filesystem::exists("data/scores.qsv"));
}

TEST_F(GameOverTest, HeldEnterRevealsTheEntryAndWaitsForANewPress) {
  score = 10;
  plat::headless::setKey(plat::kKeyReturn, true);
  EXPECT_EQ(framesUntilLeft(200), -1);
  EXPECT_EQ(nameEntryShown, 1);
  EXPECT_EQ(gameOverPhase, 2);  // nothing confirmed
  // Released and pressed again, Enter confirms a name of spaces and, still
  // held, leaves once it is stored.
  plat::headless::setKey(plat::kKeyReturn, false);
  gameOverScreenFrame();
  plat::headless::setKey(plat::kKeyReturn, true);
  ASSERT_GT(framesUntilLeft(200), 1);
  EXPECT_EQ(gameState, STATE_MAIN_MENU);
  EXPECT_EQ(highScores[0], 10);
  EXPECT_EQ(tableName(0), "          ");
  EXPECT_FLOAT_EQ(menuInputDelay, 0.25f);
}

// After a won game the entry is up at once: Enter pressed straight after the
// last letter and held confirms the name once the typing delay has passed.
TEST_F(GameOverTest, WonGameFirstEnterConfirmsTheName) {
  gameCompleted = 1;
  score = 700;
  gameOverScreenFrame();
  ASSERT_EQ(gameOverPhase, 2);
  plat::headless::setKey(plat::kKeyA, true);
  menuInputTimer = 0.17f;
  gameOverScreenFrame();
  plat::headless::setKey(plat::kKeyA, false);
  ASSERT_EQ(enteredNameLength, 1);
  plat::headless::setKey(plat::kKeyReturn, true);
  for (int frame = 0; frame < 60 && gameState == STATE_GAME_OVER; ++frame) gameOverScreenFrame();
  plat::headless::setKey(plat::kKeyReturn, false);
  EXPECT_EQ(gameState, STATE_CREDITS);
  EXPECT_EQ(highScores[0], 700);
  EXPECT_EQ(tableName(0), "A         ");
}

TEST_F(GameOverTest, WonGameGoesOnToTheCredits) {
  struct Case {
    int score;
    bool enters;
  };
  for (const Case& c : std::vector<Case>{{0, false}, {700, true}}) {
    gameState = STATE_GAME_OVER;
    gameCompleted = 1;
    gameOverPhase = 0;
    score = c.score;
    const int64_t shownBefore = plat::headless::framesShown();
    if (c.enters) {
      gameOverScreenFrame();  // the name entry comes up at once
      EXPECT_EQ(gameOverPhase, 2);
      EXPECT_EQ(plat::headless::framesShown(), shownBefore + 1);
      plat::headless::setKey(plat::kKeyReturn, true);
      menuInputTimer = 0.17f;
      gameOverScreenFrame();
      plat::headless::setKey(plat::kKeyReturn, false);
      EXPECT_EQ(gameOverPhase, 3);
      EXPECT_EQ(gameState, STATE_GAME_OVER);
    }
    const int64_t shownBeforeLeaving = plat::headless::framesShown();
    gameOverScreenFrame();
    EXPECT_EQ(gameState, STATE_CREDITS) << "score " << c.score;
    EXPECT_EQ(gameCompleted, 0);
    EXPECT_EQ(gameOverPhase, 0);
    EXPECT_EQ(plat::headless::framesShown(), shownBeforeLeaving);  // no frame of its own
    EXPECT_EQ(highScores[0], c.enters ? 700 : 0);
  }
}

}  // namespace
}  // namespace vx
