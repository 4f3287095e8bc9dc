// Which key types each letter A..Z on the player's keyboard, learnt from the
// keys seen typing letters (each key event or character message tells the
// key's place and the text it typed). A letter not seen yet is answered by the
// backend's own guess: the system's layout where it can be asked, the US
// places otherwise.
#pragma once

#include <cstdint>

#include "platform/keycodes.h"

namespace plat {

class LetterKeys {
 public:
  // The guess for letters not learnt: the key of `letter` ('A'..'Z'), 0 for none.
  using Guess = uint8_t (*)(char letter);

  explicit LetterKeys(Guess guess = usKeyForLetter) : guess_(guess) {}

  // The key typing `letter` ('A'..'Z'); 0 for anything else.
  uint8_t keyFor(char letter) const {
    if (letter < 'A' || letter > 'Z') return 0;
    const int index = letter - 'A';
    return keys_[index] != 0 ? keys_[index] : guess_(letter);
  }

  // `key` typed `letter` ('A'..'Z'; anything else is let pass). The letter
  // that stood on the key takes the key the letter had: the table stays one
  // key a letter, and the usual swaps of layouts (A and Q, Z and W, Y and Z)
  // come right from one letter of each pair.
  void learn(uint8_t key, char letter) {
    if (key == 0 || letter < 'A' || letter > 'Z') return;
    const uint8_t had = keyFor(letter);
    if (had == key) return;
    for (char other = 'A'; other <= 'Z'; ++other) {
      if (other != letter && keyFor(other) == key) keys_[other - 'A'] = had;
    }
    keys_[letter - 'A'] = key;
  }

  // Everything learnt is dropped (the player switched to another layout).
  void forget() {
    for (uint8_t& key : keys_) key = 0;
  }

 private:
  Guess guess_;
  uint8_t keys_[26] = {};  // 0: the guess
};

// The letter A..Z of a typed character (a UTF-16 or UTF-32 code) in either
// case; 0 for anything else.
constexpr char typedLetter(uint32_t character) {
  if (character >= 'a' && character <= 'z') return static_cast<char>(character - 'a' + 'A');
  if (character >= 'A' && character <= 'Z') return static_cast<char>(character);
  return 0;
}

}  // namespace plat
