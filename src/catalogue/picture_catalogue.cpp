/*
 * Defines the globals that hold the game's pictures, and fills, replaces and frees them from three
 * constant load lists. Each list entry describes a run of files and the consecutive slots they go
 * into, and small constexpr builders make the common kinds of entry. Loading walks the lists in
 * order, and loadGroup turns each entry into Surface or Sprite objects under names from
 * picturePath, which builds a numbered name once and keeps it. Alien and saucer entries point at
 * size globals instead of holding sizes, so those globals must be set before loading. The slots
 * own their objects: a load deletes the old occupant and a destroy leaves null, so both can be
 * repeated.
 */
#include "catalogue/picture_catalogue.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "enemies/formation.h"
#include "enemies/saucer.h"
#include "shell/startup.h"

namespace vx {

// Pointers at namespace scope start as null, so the first load can delete a slot's old occupant
// before anything has been stored there.
Surface* hitShip;
Sprite* shipSprite;
Surface* shipBlowUp[9];

Sprite* laserSprites[2];
Sprite* missileSprites[4];
Sprite* sideGunSprites[2];

Sprite* explosionSprites[14];
Sprite* starSprites[12];

Sprite* statusBar;
Sprite* groundSprites[6];
Sprite* cornerLeft;
Sprite* cornerRight;
Sprite* energyGreen;
Sprite* energyYellow;
Sprite* energyRed;
Sprite* weaponIcons[3];
Sprite* oneUpSprite;

Sprite* alienSprites[5][7];
// Slot 9 is written for look 2 only. In the other four rows it stays null, so a frame index must
// stop at 8 there.
Sprite* explosionTable[5][10];

Sprite* alienBulletSprites[2];
Sprite* lightningSprites[4];
// Two file series meet here: a1_1 to a1_7 fill slots 0..6, and a_2 to a_7 fill slots 7..12, so in
// the second part the index is the file number plus 5.
Sprite* acidSprites[13];
Sprite* alienMissileSprites[6];
Sprite* nukeBlastSprites[12];
Sprite* nukeSprites[2];

// Three groups fill this without a gap: ufo1 to ufo10 go to 0..9, ufoshock to 10, and ufo1_1 to
// ufo1_9 to 11..19.
Sprite* ufoSprites[20];
Sprite* podSprites[2][8];

// The load lists fill 4, 19, 4, 4, 15 and 15 slots of the six strips, so a frame index that is
// valid in strip 1 can meet a null pointer in another strip.
Sprite* babySprites[6][19];

Sprite* shieldSprites[36];
Sprite* debrisSprites[14];

Sprite* largeFont;
Sprite* largeFont2;
Sprite* smallFont;

Sprite* menuBackground;
Sprite* sphereSprites[6];
Sprite* cursorSprites[24];
Sprite* mouseIcon1;
Sprite* mouseIcon2;

Sprite* startItem[6];
Sprite* continueItem[6];
Sprite* optionsItem[6];
Sprite* highScoresItem[6];
Sprite* replayItem[6];
Sprite* creditsItem[6];
Sprite* instructionsItem[6];
Sprite* exitItem[6];
Sprite* backToMainMenuItem[6];
Sprite* graphicsItem[6];
Sprite* soundItem[6];
Sprite* musicItem[6];
Sprite* controlsItem[6];
Sprite* joystickItem[6];
Sprite* calibrateItem[6];
Sprite* backgroundItem[6];
Sprite* explosionsItem[6];
Sprite* particlesItem[6];
Sprite* backItem[6];
Sprite* onSwitch[6];
Sprite* offSwitch[6];
Sprite* joystickPanel;

Surface* gameOverFrames[8];
Sprite* nameEntryPanel;
Sprite* nameCursor;

namespace {

// The mouse pictures are cut to this size; they are never drawn.
constexpr int kMouseIconSize = 25;

// One-frame sprites in a numbered series.
constexpr PictureGroup series(const char* pattern, int firstNumber, int count, int width,
                              int height, Sprite** sprites) {
  // The null last field is what makes loadGroup and destroyGroup treat the slots as sprites.
  return {pattern, firstNumber, count, width, height, 1, sprites, nullptr};
}

// A single one-frame sprite.
constexpr PictureGroup single(const char* path, int width, int height, Sprite** sprite) {
  // First number 0 makes picturePath return the path as it stands, without passing it through
  // printf formatting.
  return {path, 0, 1, width, height, 1, sprite, nullptr};
}

// Plain surfaces in a numbered series, or a single one.
constexpr PictureGroup surfaces(const char* path, int firstNumber, int count, Surface** slots) {
  // A non-null surfaces pointer selects the Surface branch in loadGroup, which never reads the
  // zero sizes given here. A first number of 0 makes the path a plain one, as for hitShip.
  return {path, firstNumber, count, 0, 0, 0, nullptr, slots};
}

// The six pictures of a menu item, numbered 01 to 06.
constexpr PictureGroup menuItem(const char* pattern, int width, int height, Sprite** item) {
  return series(pattern, 1, 6, width, height, item);
}

// Saucer pictures take the saucer's size, set by the level set-up.
constexpr PictureGroup saucerSeries(const char* path, int firstNumber, int count,
                                    Sprite** sprites) {
  // The entry keeps the addresses of the size globals, not their values, so the constant table can
  // be built before the size is known. The zeros are placeholders that width() and height() pass
  // over.
  return {path, firstNumber, count, 0, 0, 1, sprites, nullptr, &saucerWidth, &saucerHeight};
}

// Alien pictures take the formation's cell size, set by the level set-up:
// six animation frames, then the hit picture.
constexpr PictureGroup alienFrames(const char* pattern, Sprite** look) {
  return {pattern, 1, 6, 0, 0, 1, look, nullptr, &cellWidth, &cellHeight};
}

constexpr PictureGroup alienHit(const char* path, Sprite** look) {
  // Takes the start of the look's row, as alienFrames does, and adds the offset to slot 6 itself.
  // Passing a pointer already moved to the hit picture would write past the row.
  return {path, 0, 1, 0, 0, 1, &look[6], nullptr, &cellWidth, &cellHeight};
}

// The saucer entries are in this list, so saucerWidth and saucerHeight must hold their values
// before loadPictures starts, not just before the alien pictures load.
const PictureGroup kBeforeAliens[] = {
    surfaces("pics/heroes ships/hitship1.bmp", 0, 1, &hitShip),
    series("pics/stars/s1_%d.bmp", 1, 6, 1, 1, &starSprites[0]),
    series("pics/stars/s2_%d.bmp", 1, 6, 1, 1, &starSprites[6]),
    // The fonts are the only sheets cut into several frames, one per glyph.
    {"pics/text/vxfont.bmp", 0, 1, 24, 24, 3, &largeFont, nullptr},
    {"pics/text/vxfont2.bmp", 0, 1, 24, 24, 4, &largeFont2, nullptr},
    {"pics/text/text.bmp", 0, 1, 6, 10, 10, &smallFont, nullptr},
    series("pics/mouse icon/sphere%d.bmp", 1, 6, 67, 64, sphereSprites),
    // The first cursor picture has no number; the others run from 02.
    single("pics/mouse icon/cursor.bmp", 55, 53, &cursorSprites[0]),
    series("pics/mouse icon/cursor%02d.bmp", 2, 23, 55, 53, &cursorSprites[1]),
    single("pics/mouse icon/cursor_2.bmp", 24, 6, &nameCursor),
    single("pics/misc/highscore.bmp", 400, 300, &nameEntryPanel),
    menuItem("pics/options/start%02d.bmp", 205, 28, startItem),
    menuItem("pics/options/cg_%02d.bmp", 268, 38, continueItem),
    menuItem("pics/options/options%02d.bmp", 138, 32, optionsItem),
    menuItem("pics/options/highscores%02d.bmp", 215, 33, highScoresItem),
    menuItem("pics/options/replay%02d.bmp", 213, 34, replayItem),
    menuItem("pics/options/credits%02d.bmp", 135, 32, creditsItem),
    menuItem("pics/options/instructions%02d.bmp", 228, 33, instructionsItem),
    menuItem("pics/options/exit%02d.bmp", 185, 35, exitItem),
    menuItem("pics/options/graphics%02d.bmp", 180, 64, graphicsItem),
    series("pics/ws/w%d.bmp", 1, 3, 15, 15, weaponIcons),
    series("pics/menu/ground%02d.bmp", 1, 6, 800, 32, groundSprites),
    menuItem("pics/options/sound%02d.bmp", 159, 64, soundItem),
    menuItem("pics/options/music%02d.bmp", 138, 55, musicItem),
    menuItem("pics/options/controls%02d.bmp", 180, 64, controlsItem),
    menuItem("pics/options/backtomainmenu%02d.bmp", 362, 50, backToMainMenuItem),
    menuItem("pics/options/on%02d.bmp", 64, 46, onSwitch),
    menuItem("pics/options/off%02d.bmp", 69, 46, offSwitch),
    menuItem("pics/options/background%02d.bmp", 224, 59, backgroundItem),
    menuItem("pics/options/explosion%02d.bmp", 215, 59, explosionsItem),
    menuItem("pics/options/particles%02d.bmp", 203, 59, particlesItem),
    menuItem("pics/options/back%02d.bmp", 98, 59, backItem),
    menuItem("pics/options/joy%02d.bmp", 149, 38, joystickItem),
    menuItem("pics/options/cj%02d.bmp", 337, 40, calibrateItem),
    single("pics/options/joystickmenu.bmp", 400, 300, &joystickPanel),
    series("pics/pixels/pixel_blue_%d.bmp", 1, 7, 2, 2, &debrisSprites[0]),
    series("pics/pixels/pixel_green_%d.bmp", 1, 7, 2, 2, &debrisSprites[7]),
    single("pics/options/menu1.bmp", 800, 600, &menuBackground),
    single("pics/mouse icon/m1.bmp", kMouseIconSize, kMouseIconSize, &mouseIcon1),
    single("pics/mouse icon/m2.bmp", kMouseIconSize, kMouseIconSize, &mouseIcon2),
    series("pics/shields/shielda%d.bmp", 1, 36, 10, 10, shieldSprites),
    single("pics/status_bar.bmp", 800, 40, &statusBar),
    single("pics/menu/menu_l.bmp", 100, 25, &cornerLeft),
    // Deliberately not in pics/menu/ like its left partner.
    single("pics/menu_r.bmp", 100, 25, &cornerRight),
    single("pics/menu/p_green.bmp", 1, 10, &energyGreen),
    single("pics/menu/p_yellow.bmp", 1, 10, &energyYellow),
    single("pics/menu/p_red.bmp", 1, 10, &energyRed),
    series("pics/power_ups/p1/%02d.bmp", 1, 8, 30, 20, podSprites[0]),
    series("pics/power_ups/p2/%02db.bmp", 1, 8, 30, 20, podSprites[1]),
    single("pics/power_ups/1up.bmp", 30, 20, &oneUpSprite),
    saucerSeries("pics/ufo/ufo%d.bmp", 1, 10, &ufoSprites[0]),
    saucerSeries("pics/ufo/ufoshock.bmp", 0, 1, &ufoSprites[10]),
    saucerSeries("pics/ufo/ufo1_%d.bmp", 1, 9, &ufoSprites[11]),
    single("pics/heroes ships/ship1.bmp", 50, 50, &shipSprite),
    surfaces("pics/heroes ships/blowup/hero_%d.bmp", 1, 9, shipBlowUp),
    surfaces("pics/misc/go%d.bmp", 1, 8, gameOverFrames),
};

// Five looks of 6 + 1 pictures make 35 sprites, all cut to the one cell size that is current when
// they load.
const PictureGroup kAliens[] = {
    alienFrames("pics/aliens/a1/a1_%d.bmp", alienSprites[0]),
    alienHit("pics/aliens/a1/a1shock.bmp", alienSprites[0]),
    alienFrames("pics/aliens/a2/a2_%d.bmp", alienSprites[1]),
    alienHit("pics/aliens/a2/a2shock.bmp", alienSprites[1]),
    alienFrames("pics/aliens/a3/a3_%d.bmp", alienSprites[2]),
    alienHit("pics/aliens/a3/a3shock.bmp", alienSprites[2]),
    alienFrames("pics/aliens/a4/a4_%d.bmp", alienSprites[3]),
    alienHit("pics/aliens/a4/a4shock.bmp", alienSprites[3]),
    alienFrames("pics/aliens/a5/a5_%d.bmp", alienSprites[4]),
    alienHit("pics/aliens/a5/a5shock.bmp", alienSprites[4]),
};

// Where one file serves two slots, as e03.bmp does for babySprites[4][2] and babySprites[5][2],
// each slot gets its own object. Sharing one pointer would make destroyGroup delete it twice.
const PictureGroup kAfterAliens[] = {
    series("pics/weapons/aliens/w1/weapon0_%d.bmp", 1, 2, 10, 10, alienBulletSprites),
    series("pics/weapons/aliens/w2/light%d.bmp", 1, 4, 50, 550, lightningSprites),
    series("pics/weapons/aliens/w3/a1_%d.bmp", 1, 7, 15, 20, &acidSprites[0]),
    series("pics/weapons/aliens/w3/a_%d.bmp", 2, 6, 15, 20, &acidSprites[7]),
    series("pics/weapons/aliens/w4/n_%d.bmp", 1, 6, 40, 25, alienMissileSprites),
    series("pics/weapons/aliens/w5/boom%d.bmp", 1, 12, 60, 100, nukeBlastSprites),
    series("pics/weapons/aliens/w5/nuke%d.bmp", 1, 2, 10, 20, nukeSprites),
    // Both side-gun frames load the same file, each into its own sprite.
    {"pics/weapons/hero/wx/x1.bmp", 0, 2, 10, 10, 1, sideGunSprites, nullptr},
    series("pics/weapon0_%d.bmp", 1, 2, 2, 20, laserSprites),
    series("pics/weapon1_%d.bmp", 1, 2, 10, 10, &missileSprites[0]),
    series("pics/weapon1_%db.bmp", 1, 2, 20, 19, &missileSprites[2]),
    series("pics/ex/ex1_%d.bmp", 1, 14, 50, 50, explosionSprites),
    series("pics/ex/a1/a1_%db.bmp", 1, 9, 60, 60, explosionTable[0]),
    series("pics/ex/a2/a2_%db.bmp", 1, 9, 60, 60, explosionTable[1]),
    series("pics/ex/a3/boom%d.bmp", 1, 10, 60, 60, explosionTable[2]),
    series("pics/ex/a4/a4_%d.bmp", 1, 9, 60, 60, explosionTable[3]),
    series("pics/ex/a5/a5_%db.bmp", 1, 9, 60, 60, explosionTable[4]),
    series("pics/baby aliens/ba%d.bmp", 1, 3, 25, 25, &babySprites[0][0]),
    single("pics/baby aliens/chute.bmp", 32, 31, &babySprites[0][3]),
    series("pics/baby aliens/splat/sp%02d.bmp", 1, 19, 25, 25, babySprites[1]),
    series("pics/baby aliens/attack/t%02d.bmp", 1, 4, 25, 25, babySprites[2]),
    series("pics/baby aliens/alienfall/af%02d.bmp", 1, 4, 25, 25, babySprites[3]),
    series("pics/baby aliens/splat2/e%02d.bmp", 1, 15, 25, 25, babySprites[4]),
    // The attack from the right deliberately borrows its third picture from
    // the attack from the left.
    series("pics/baby aliens/splat2/ef%02d.bmp", 1, 2, 25, 25, &babySprites[5][0]),
    single("pics/baby aliens/splat2/e03.bmp", 25, 25, &babySprites[5][2]),
    series("pics/baby aliens/splat2/ef%02d.bmp", 4, 12, 25, 25, &babySprites[5][3]),
};

// Loads a group, replacing whatever its slots hold. The old objects are deleted, so a pointer
// copied from a slot before a reload must not be used afterwards; read the global again instead.
// The group has to be the list's own entry, not a copy, because picturePath uses its address as a
// key.
void loadGroup(const PictureGroup& group) {
  for (int i = 0; i < group.count; ++i) {
    const char* path = picturePath(group, i);
    if (group.surfaces) {
      // A reference to the global's own slot, so that the assignment below changes the global
      // itself and not a local copy of the pointer.
      Surface*& slot = group.surfaces[i];
      delete slot;
      slot = new Surface(&displayDevice, path);
      slot->setColorKey(0);
    } else {
      Sprite*& slot = group.sprites[i];
      delete slot;
      // The width and height are read here, for each picture as it loads. A later change to the
      // size globals takes effect through another load.
      slot = new Sprite(&displayDevice, path, group.width(), group.height(), group.frameCount);
      slot->setColorKey(0);
    }
  }
}

// Deletes a group's objects and nulls the slots. The nulls let a second destroy or a later load
// delete the same slot again without effect; a stale pointer there would be deleted twice.
void destroyGroup(const PictureGroup& group) {
  for (int i = 0; i < group.count; ++i) {
    if (group.surfaces) {
      delete group.surfaces[i];
      group.surfaces[i] = nullptr;
    } else {
      delete group.sprites[i];
      group.sprites[i] = nullptr;
    }
  }
}

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and its entries have
// the same addresses that loadGroup passes to picturePath. Iterate by reference to keep those
// addresses.
std::span<const PictureGroup> picturesBeforeAliens() {
  return kBeforeAliens;
}
std::span<const PictureGroup> alienPictures() {
  return kAliens;
}
std::span<const PictureGroup> picturesAfterAliens() {
  return kAfterAliens;
}

// For a numbered group the name is firstNumber + index put into the pattern: "cursor%02d.bmp" with
// first number 2 gives cursor02.bmp for index 0, which loadGroup stores in cursorSprites[1]. For a
// plain path the index plays no part, which is how the side guns load one file twice.
const char* picturePath(const PictureGroup& group, int index) {
  if (group.firstNumber == 0) return group.path;
  // Built once per picture and never changed, so the text does not move.
  static std::map<std::pair<const PictureGroup*, int>, std::string> paths;
  // One lookup both finds a name made earlier and reserves an empty entry for a new one. A
  // std::map does not move its entries when others are added, so pointers handed out before stay
  // good; a container that relocates its strings could break them.
  auto [entry, added] = paths.try_emplace({&group, index});
  if (added) {
    // Room for 127 characters and the terminator. snprintf cuts a longer name short, so new
    // patterns have to fit.
    char text[128];
    std::snprintf(text, sizeof text, group.path, group.firstNumber + index);
    entry->second = text;
  }
  return entry->second.c_str();
}

// The alien and saucer sizes must be set first. Calling this again is allowed and replaces each
// picture, since loadGroup frees the old one.
void loadPictures() {
  for (const PictureGroup& group : kBeforeAliens) loadGroup(group);
  loadAlienPictures();
  for (const PictureGroup& group : kAfterAliens) loadGroup(group);
}

// Separate from loadPictures so that the aliens can be loaded alone, with cellWidth and cellHeight
// read afresh. The saucer pictures are in another list and keep the size they were loaded with.
void loadAlienPictures() {
  for (const PictureGroup& group : kAliens) loadGroup(group);
}

// Slots that are already null, as menuBackground may be during play, are passed over harmlessly.
// Afterwards loadPictures can fill everything again, as the start-up benchmark does on each run.
void destroyPictures() {
  for (const PictureGroup& group : kBeforeAliens) destroyGroup(group);
  for (const PictureGroup& group : kAliens) destroyGroup(group);
  for (const PictureGroup& group : kAfterAliens) destroyGroup(group);
}

// Repeats the path and size of the menuBackground entry in kBeforeAliens instead of reading them
// from it, so a change to one must be made in the other. The path is a string literal and so
// outlives the sprite without picturePath.
void reloadMenuBackground() {
  delete menuBackground;
  menuBackground = new Sprite(&displayDevice, "pics/options/menu1.bmp", 800, 600, 1);
  // loadGroup sets no position, so this call is an extra step that only the reloaded background
  // gets here.
  menuBackground->setPosition(0, 0);
  menuBackground->setColorKey(0);
}

}  // namespace vx
