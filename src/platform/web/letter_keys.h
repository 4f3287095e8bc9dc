// Which key types each letter A..Z on the player's keyboard, learnt from the
// browser's key events (each tells the key's place and the text it typed):
// the US places until a key is seen typing a letter.
#pragma once

#include <cstdint>

#include "platform/keycodes.h"

namespace plat::web {

class LetterKeys {
 public:
  // The key typing `letter` ('A'..'Z'); 0 for anything else.
  uint8_t keyFor(char letter) const {
    if (letter < 'A' || letter > 'Z') return 0;
    const int index = letter - 'A';
    return keys_[index] != 0 ? keys_[index] : usKeyForLetter(letter);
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

 private:
  uint8_t keys_[26] = {};  // 0: the letter's US key
};

}  // namespace plat::web
