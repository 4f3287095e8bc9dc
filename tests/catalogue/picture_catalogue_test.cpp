// Start-up loads every picture into its global, and the quit sequence can
// destroy them all again.
#include "catalogue/picture_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "catalogue_fixture.h"
#include "enemies/formation.h"
#include "enemies/saucer.h"
#include "platform/headless/headless.h"
#include "shell/startup.h"

namespace vx {
namespace {

using catalogue_test::forEachSlot;
using catalogue_test::kGameDir;
using catalogue_test::WorkingDirectory;

// Gives each test a reset headless platform and a working display, which the sprites need when
// they are created. The pictures live in globals that outlast a test, so they are destroyed after
// each one.
class PictureCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::reset();
    ASSERT_EQ(displayDevice.initialize(800, 600, 16, 0), 1);
    ASSERT_TRUE(std::filesystem::is_directory(kGameDir / "pics")) << kGameDir;
  }
  // Runs even when an assertion in SetUp has failed, so it must also cope with nothing loaded.
  void TearDown() override { destroyPictures(); }

  // What the catalogue holds right now.
  struct Census {
    // A filled slot counts as a sprite or a surface, a null one only as empty. distinct equals
    // sprites + surfaces only when no two slots share an object.
    int sprites = 0, surfaces = 0, distinct = 0, withPicture = 0, keyedBlack = 0, empty = 0;
  };
  static Census census() {
    Census c;
    std::set<const void*> objects;
    forEachSlot(
        [&](Sprite*& sprite) {
          if (sprite == nullptr) {
            ++c.empty;
            return;
          }
          ++c.sprites;
          objects.insert(sprite);
          // An object can exist without a picture: a failed load leaves this pointer null.
          if (sprite->sheet->surface != nullptr) ++c.withPicture;
          if (sprite->sheet->colorKey == 0) ++c.keyedBlack;
        },
        [&](Surface*& surface) {
          if (surface == nullptr) {
            ++c.empty;
            return;
          }
          ++c.surfaces;
          objects.insert(surface);
          if (surface->surface != nullptr) ++c.withPicture;
          if (surface->colorKey == 0) ++c.keyedBlack;
        });
    c.distinct = int(objects.size());
    return c;
  }
};

TEST_F(PictureCatalogueTest, LoadsEveryPictureOfTheGameFolder) {
  // Picture paths are relative, so the working directory decides which files are found. The old
  // one returns when the test body ends.
  WorkingDirectory inGame(kGameDir);
  loadPictures();
  const Census c = census();
  // 483 sprites and 18 surfaces make the 501 slots that the other tests count on.
  EXPECT_EQ(c.sprites, 448 + 35);
  EXPECT_EQ(c.surfaces, 18);
  EXPECT_EQ(c.distinct, 501);
  EXPECT_EQ(c.withPicture, 501) << "some pictures did not load";
  EXPECT_EQ(c.keyedBlack, 501) << "every picture is keyed on black";
  EXPECT_EQ(c.empty, 0);
}

TEST_F(PictureCatalogueTest, FontsAreCutIntoGlyphFrames) {
  WorkingDirectory inGame(kGameDir);
  loadPictures();
  struct Font {
    const char* name;
    Sprite* sprite;
    // lastGlyph counts from 0 and frameCount is not the number of glyphs: largeFont has a
    // frameCount of 3 but is drawn at frame 32.
    int frameWidth, frameHeight, frameCount, lastGlyph;
  };
  const Font fonts[] = {
      {"largeFont", largeFont, 24, 24, 3, 32},
      {"largeFont2", largeFont2, 24, 24, 4, 3},
      {"smallFont", smallFont, 6, 10, 10, 36},
  };
  for (const Font& font : fonts) {
    SCOPED_TRACE(font.name);
    ASSERT_NE(font.sprite, nullptr);
    EXPECT_EQ(font.sprite->sheet->frameWidth, font.frameWidth);
    EXPECT_EQ(font.sprite->sheet->frameHeight, font.frameHeight);
    EXPECT_EQ(font.sprite->sheet->frameCount, font.frameCount);
    // The last glyph lies inside the sheet, so drawing it succeeds.
    font.sprite->setPosition(100, 100);
    font.sprite->setFrame(font.lastGlyph);
    EXPECT_EQ(font.sprite->drawKeyed(displayDevice.backBuffer()), 0);
  }
}

TEST_F(PictureCatalogueTest, SharedAndBorrowedFilesLoadIntoTheirOwnSprites) {
  WorkingDirectory inGame(kGameDir);
  loadPictures();
  ASSERT_NE(sideGunSprites[0], nullptr);
  // One file fills both slots, yet each must own a separate object, or destroying one would leave
  // the other dangling.
  EXPECT_NE(sideGunSprites[0], sideGunSprites[1]);
  EXPECT_EQ(sideGunSprites[0]->sheet->fileName, "pics/weapons/hero/wx/x1.bmp");
  EXPECT_EQ(sideGunSprites[1]->sheet->fileName, "pics/weapons/hero/wx/x1.bmp");

  // Pairs with index below, entry by entry. File numbers start at 1 and slots at 0, so ef15
  // belongs in slot 14; the third name really is e03, without the f.
  const char* const rightAttack[] = {"ef01", "ef02", "e03", "ef04", "ef15"};
  const int index[] = {0, 1, 2, 3, 14};
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(babySprites[5][index[i]], nullptr);
    EXPECT_EQ(babySprites[5][index[i]]->sheet->fileName,
              std::string("pics/baby aliens/splat2/") + rightAttack[i] + ".bmp");
  }
  EXPECT_EQ(babySprites[0][3]->sheet->fileName, "pics/baby aliens/chute.bmp");
  // No load list covers this slot, which is why a full census still reports no empty ones.
  EXPECT_EQ(babySprites[0][4], nullptr);
  EXPECT_EQ(cursorSprites[0]->sheet->fileName, "pics/mouse icon/cursor.bmp");
  EXPECT_EQ(cursorSprites[1]->sheet->fileName, "pics/mouse icon/cursor02.bmp");
  EXPECT_EQ(ufoSprites[10]->sheet->fileName, "pics/ufo/ufoshock.bmp");
  EXPECT_EQ(acidSprites[7]->sheet->fileName, "pics/weapons/aliens/w3/a_2.bmp");
}

TEST_F(PictureCatalogueTest, AlienAndSaucerFramesTakeTheLevelSizes) {
  WorkingDirectory inGame(kGameDir);
  // Four different values, set before loading, so that a swapped width and height or a mix-up of
  // alien and saucer sizes shows.
  cellWidth = 40;
  cellHeight = 30;
  saucerWidth = 45;
  saucerHeight = 35;
  loadPictures();
  // Changing the globals after loading proves that the sheets keep the sizes they were loaded
  // with: the checks below still expect 40 x 30 and 45 x 35.
  cellWidth = cellHeight = saucerWidth = saucerHeight = 50;
  for (Sprite* alien : {alienSprites[0][0], alienSprites[4][6]}) {
    EXPECT_EQ(alien->sheet->frameWidth, 40);
    EXPECT_EQ(alien->sheet->frameHeight, 30);
  }
  for (Sprite* saucer : {ufoSprites[0], ufoSprites[19]}) {
    EXPECT_EQ(saucer->sheet->frameWidth, 45);
    EXPECT_EQ(saucer->sheet->frameHeight, 35);
  }
}

TEST_F(PictureCatalogueTest, MissingFolderGivesObjectsThatDrawNothing) {
  // Declared before the directory guard and so destroyed after it: the test leaves the folder
  // before the folder is removed.
  catalogue_test::TemporaryFolder empty;
  WorkingDirectory inEmpty(empty.path());
  loadPictures();
  const Census c = census();
  // Every slot still gets its own object, so code that draws needs no null check; the draw calls
  // report the lack of a picture with a nonzero result.
  EXPECT_EQ(c.distinct, 501);
  EXPECT_EQ(c.withPicture, 0);
  EXPECT_NE(statusBar->drawKeyed(displayDevice.backBuffer()), 0);
  EXPECT_NE(gameOverFrames[0]->blitKeyed(200, 200, displayDevice.backBuffer()), 0);
}

TEST_F(PictureCatalogueTest, DestroyNullsEveryGlobalAndCanRunTwice) {
  WorkingDirectory inGame(kGameDir);
  loadPictures();
  loadPictures();  // loading again replaces the pictures
  EXPECT_EQ(census().distinct, 501);
  destroyPictures();
  EXPECT_EQ(census().empty, 501);
  // The second run finds only null globals and must leave them so; TearDown then makes a third.
  destroyPictures();
  EXPECT_EQ(census().empty, 501);
}

}  // namespace
}  // namespace vx
