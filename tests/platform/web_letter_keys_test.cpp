// The web backend's table of the keys that type each letter, learnt from the
// key events of the player's keyboard layout.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/keycodes.h"
#include "platform/web/letter_keys.h"

namespace {

using plat::web::LetterKeys;

// Every letter on a key of its own.
bool oneKeyALetter(const LetterKeys& table) {
  std::set<uint8_t> keys;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (table.keyFor(letter) == 0 || !keys.insert(table.keyFor(letter)).second) return false;
  }
  return true;
}

TEST(WebLetterKeys, StartAtTheUsPlaces) {
  const LetterKeys table;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_EQ(table.keyFor(letter), plat::usKeyForLetter(letter)) << letter;
  }
  EXPECT_EQ(table.keyFor('a'), 0);
  EXPECT_EQ(table.keyFor('1'), 0);
}

TEST(WebLetterKeys, OneLetterOfEachSwappedPairSetsBoth) {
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

TEST(WebLetterKeys, AWholeLayoutLearntStaysOneKeyALetter) {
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

TEST(WebLetterKeys, NoKeyOrNoLetterTeachesNothing) {
  LetterKeys table;
  table.learn(0, 'A');
  table.learn(plat::kKeyQ, '1');
  table.learn(plat::kKeyQ, 'a');
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_EQ(table.keyFor(letter), plat::usKeyForLetter(letter)) << letter;
  }
}

}  // namespace
