// Every sound of the game: the effects first, then the music.
#include "output.h"
#include "sound_synth.h"

namespace assetgen {

void makeSounds(Output& out) {
  snd::writeEffects(out);
  snd::writeMusic(out);
}

}  // namespace assetgen
