// The families of game pictures; makeGamePictures writes them all.
#pragma once

#include "output.h"

namespace assetgen::game {

void makeShipPictures(Output& out);         // ship, hit ship, blow-up, player shots, stars, ex1
void makeAlienPictures(Output& out);        // the five species and their explosions
void makeAlienWeaponPictures(Output& out);  // bullet, lightning, acid, missile, nuke
void makeSaucerPictures(Output& out);       // saucer, pods, extra-life marker
void makeBabyPictures(Output& out);         // parachuting baby aliens
void makeBossPictures(Output& out);         // the queen of the last level
void makeHudPictures(Output& out);          // status bar, ground, gauges, icons, shields, debris

}  // namespace assetgen::game
