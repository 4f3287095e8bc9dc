// Every picture drawn during play.
#include "game_parts.h"
#include "output.h"

namespace assetgen {

void makeGamePictures(Output& out) {
  game::makeShipPictures(out);
  game::makeHudPictures(out);
  game::makeAlienPictures(out);
  game::makeAlienWeaponPictures(out);
  game::makeSaucerPictures(out);
  game::makeBabyPictures(out);
  game::makeBossPictures(out);
}

}  // namespace assetgen
