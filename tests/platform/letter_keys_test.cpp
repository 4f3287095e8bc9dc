// The table of the keys that type each letter, learnt from the key events or
// character messages of the player's keyboard layout (browser and Windows).
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/common/letter_keys.h"
#include "platform/keycodes.h"

namespace {

using plat::LetterKeys;

// Every letter on a key of its own.
bool oneKeyALetter(const LetterKeys& table) {
  std::set<uint8_t> keys;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (table.keyFor(letter) == 0 || !keys.insert(table.keyFor(letter)).second) return false;
  }
  return true;
}

TEST(LetterKeys, StartAtTheUsPlaces) {
  const LetterKeys table;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_EQ(table.keyFor(letter), plat::usKeyForLetter(letter)) << letter;
  }
  EXPECT_EQ(table.keyFor('a'), 0);
  EXPECT_EQ(table.keyFor('1'), 0);
}

TEST(LetterKeys, OneLetterOfEachSwappedPairSetsBoth) {
  struct Case {
    const char* layout;
    char typed;
    uint8_t on;  // the key that typed it
    std::vector<std::pair<char, uint8_t>> expect;
  };
  const std::vector<Case> cases = {
      {"French A", 'A', plat::kKeyQ, {{'A', plat::kKeyQ}, {'Q', plat::kKeyA}}},
      {"French Z", 'Z', plat::kKeyW, {{'Z', plat::kKeyW}, {'W', plat::kKeyZ}}},
      {"German Y", 'Y', plat::kKeyZ, {{'Y', plat::kKeyZ}, {'Z', plat::kKeyY}}},
      {"French M", 'M', plat::kKeySemicolon, {{'M', plat::kKeySemicolon}, {'N', plat::kKeyN}}},
  };
  for (const Case& c : cases) {
    LetterKeys table;
    table.learn(c.on, c.typed);
    for (const auto& [letter, key] : c.expect) {
      EXPECT_EQ(table.keyFor(letter), key) << c.layout << ": " << letter;
    }
    EXPECT_TRUE(oneKeyALetter(table)) << c.layout;
  }
}

TEST(LetterKeys, AWholeLayoutLearntStaysOneKeyALetter) {
  // A French keyboard typed through: A and Q, Z and W swapped, M where the
  // US keyboard has its semicolon; the letters seen again change nothing.
  const std::vector<std::pair<uint8_t, char>> typed = {
      {plat::kKeyQ, 'A'},         {plat::kKeyA, 'Q'}, {plat::kKeyW, 'Z'}, {plat::kKeyZ, 'W'},
      {plat::kKeySemicolon, 'M'}, {plat::kKeyQ, 'A'}, {plat::kKeyE, 'E'}};
  LetterKeys table;
  for (const auto& [key, letter] : typed) {
    table.learn(key, letter);
    EXPECT_TRUE(oneKeyALetter(table)) << "after " << letter;
  }
  EXPECT_EQ(table.keyFor('A'), plat::kKeyQ);
  EXPECT_EQ(table.keyFor('Q'), plat::kKeyA);
  EXPECT_EQ(table.keyFor('Z'), plat::kKeyW);
  EXPECT_EQ(table.keyFor('W'), plat::kKeyZ);
  EXPECT_EQ(table.keyFor('M'), plat::kKeySemicolon);
  EXPECT_EQ(table.keyFor('E'), plat::kKeyE);
}

TEST(LetterKeys, NoKeyOrNoLetterTeachesNothing) {
  LetterKeys table;
  table.learn(0, 'A');
  table.learn(plat::kKeyQ, '1');
  table.learn(plat::kKeyQ, 'a');
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_EQ(table.keyFor(letter), plat::usKeyForLetter(letter)) << letter;
  }
}

// A German layout as the system tells it: Y and Z swapped.
uint8_t germanGuess(char letter) {
  if (letter == 'Y') return plat::kKeyZ;
  if (letter == 'Z') return plat::kKeyY;
  return plat::usKeyForLetter(letter);
}

TEST(LetterKeys, TheGuessAnswersUntilALetterIsLearnt) {
  LetterKeys table(germanGuess);
  EXPECT_EQ(table.keyFor('Y'), plat::kKeyZ);
  EXPECT_EQ(table.keyFor('Z'), plat::kKeyY);
  EXPECT_TRUE(oneKeyALetter(table));
  // The player really has a French layout: A types on the US Q key. The
  // letters of the guess that are not touched stay as guessed.
  table.learn(plat::kKeyQ, 'A');
  EXPECT_EQ(table.keyFor('A'), plat::kKeyQ);
  EXPECT_EQ(table.keyFor('Q'), plat::kKeyA);
  EXPECT_EQ(table.keyFor('Y'), plat::kKeyZ);
  EXPECT_TRUE(oneKeyALetter(table));
  // A letter typed where the guess has it changes nothing.
  table.learn(plat::kKeyY, 'Z');
  EXPECT_EQ(table.keyFor('Z'), plat::kKeyY);
  EXPECT_EQ(table.keyFor('Y'), plat::kKeyZ);
}

TEST(LetterKeys, ForgettingGoesBackToTheGuess) {
  LetterKeys table(germanGuess);
  table.learn(plat::kKeyW, 'Z');
  table.learn(plat::kKeyQ, 'A');
  table.forget();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_EQ(table.keyFor(letter), germanGuess(letter)) << letter;
  }
}

TEST(LetterKeys, TypedCharactersGiveTheirLetter) {
  const std::vector<std::pair<uint32_t, char>> cases = {
      {'a', 'A'}, {'z', 'Z'},   {'A', 'A'}, {'Z', 'Z'}, {'@', 0},  {'[', 0},
      {'`', 0},   {'{', 0},     {'1', 0},   {' ', 0},   {0xE9, 0}, {0x0161, 0},
      {0x00, 0},  {0x10061, 0}, {0xFF41, 0}};  // a fullwidth 'a' is no letter here
  for (const auto& [character, letter] : cases) {
    EXPECT_EQ(plat::typedLetter(character), letter) << std::hex << character;
  }
}

}  // namespace
