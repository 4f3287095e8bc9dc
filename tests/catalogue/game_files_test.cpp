// The generated game folder holds every picture the game loads, each in a form
// the game can use (the sounds have sound_files_test.cpp).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "catalogue_fixture.h"
#include "platform/video.h"

namespace {

using catalogue_test::kGameDir;
using vx::PictureGroup;

// Pictures that screens and the last level load for themselves.
const PictureGroup kScreenPictures[] = {
    {"pics/logo/tw/twlogo1.bmp", 0, 1, 640, 480, 1, nullptr, nullptr},
    {"pics/logo/qmk/qmklogo.bmp", 0, 1, 640, 480, 1, nullptr, nullptr},
    {"pics/options/in/in%d.bmp", 1, 6, 779, 353, 1, nullptr, nullptr},
    {"pics/ending/end.bmp", 0, 1, 800, 600, 1, nullptr, nullptr},
    {"pics/bosses/boss3/body.bmp", 0, 1, 700, 150, 1, nullptr, nullptr},
    {"pics/bosses/boss3/leg.bmp", 0, 1, 60, 60, 1, nullptr, nullptr},
    {"pics/bosses/boss3/hookl.bmp", 0, 1, 60, 60, 1, nullptr, nullptr},
    {"pics/bosses/boss3/hookr.bmp", 0, 1, 60, 60, 1, nullptr, nullptr},
    {"pics/bosses/boss3/headfl.bmp", 0, 1, 100, 100, 1, nullptr, nullptr},
    {"pics/bosses/boss3/headml.bmp", 0, 1, 100, 100, 1, nullptr, nullptr},
    {"pics/bosses/boss3/head1.bmp", 0, 1, 100, 100, 1, nullptr, nullptr},
    {"pics/bosses/boss3/headmr.bmp", 0, 1, 100, 100, 1, nullptr, nullptr},
    {"pics/bosses/boss3/headfr.bmp", 0, 1, 100, 100, 1, nullptr, nullptr},
    {"pics/bosses/boss3/headcl.bmp", 0, 1, 100, 100, 1, nullptr, nullptr},
    {"pics/bosses/boss3/headhit.bmp", 0, 1, 100, 100, 1, nullptr, nullptr},
    {"pics/bosses/boss3/headhitcl.bmp", 0, 1, 100, 100, 1, nullptr, nullptr},
};

// Pictures drawn whole at a fixed place (menu items, panels, backgrounds, the
// status bar and ground, logos, instruction pages, the ending, the boss's
// body) must be exactly their frame size, or they show cut or out of place.
const char* const kExactPrefixes[] = {
    "pics/options/",
    "pics/misc/highscore.bmp",
    "pics/mouse icon/sphere",
    "pics/mouse icon/cursor_2",
    "pics/ws/",
    "pics/menu/",
    "pics/menu_r.bmp",
    "pics/status_bar.bmp",
    "pics/logo/",
    "pics/ending/",
    "pics/bosses/boss3/body.bmp",
};

// The font sheets must hold a frame for every glyph code drawn from them.
const std::map<std::string, int> kGlyphsNeeded = {
    {"pics/text/text.bmp", 37},
    {"pics/text/vxfont.bmp", 33},
    {"pics/text/vxfont2.bmp", 4},
};

// Plain surfaces are drawn whole without clipping, so they must fit on the
// screen from where they are drawn: the game-over frames at (200, 200), the
// hit picture at the ship's rightmost place (650, 540).
struct Bound {
  int maxWidth, maxHeight;
};
const std::map<std::string, Bound> kSurfaceBounds = {
    {"pics/misc/go%d.bmp", {600, 400}},
    {"pics/heroes ships/hitship1.bmp", {150, 60}},
};

bool isExact(const std::string& path) {
  for (const char* prefix : kExactPrefixes) {
    if (path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::vector<const PictureGroup*> everyPictureGroup() {
  std::vector<const PictureGroup*> groups;
  for (auto list : catalogue_test::startUpLists()) {
    for (const PictureGroup& group : list) groups.push_back(&group);
  }
  for (const PictureGroup& group : kScreenPictures) groups.push_back(&group);
  return groups;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(GameFiles, EveryPictureIsAReadableBitmapOfItsSize) {
  ASSERT_TRUE(std::filesystem::is_directory(kGameDir / "pics")) << kGameDir;
  std::vector<std::string> missing;
  std::vector<std::string> wrong;
  std::set<std::string> seen;
  for (const PictureGroup* group : everyPictureGroup()) {
    for (int i = 0; i < group->count; ++i) {
      const std::string path = vx::picturePath(*group, i);
      if (!seen.insert(path).second) continue;  // a file loaded twice is checked once
      plat::PixelSurface* picture = plat::bitmapLoad((kGameDir / path).string().c_str());
      if (picture == nullptr) {
        missing.push_back(path);
        continue;
      }
      const int width = plat::surfaceWidth(picture);
      const int height = plat::surfaceHeight(picture);
      plat::surfaceDestroy(picture);
      std::ostringstream size;
      size << path << " is " << width << " x " << height;

      if (group->frameWidth == 0 && group->widthFrom == nullptr) {
        const auto bound = kSurfaceBounds.find(group->path);
        if (bound != kSurfaceBounds.end() &&
            (width > bound->second.maxWidth || height > bound->second.maxHeight)) {
          size << ", larger than " << bound->second.maxWidth << " x " << bound->second.maxHeight;
          wrong.push_back(size.str());
        }
        continue;
      }
      const int frameWidth = group->width();
      const int frameHeight = group->height();
      if (width < frameWidth || height < frameHeight) {
        size << ", smaller than its frame of " << frameWidth << " x " << frameHeight;
        wrong.push_back(size.str());
      } else if (isExact(path) && (width != frameWidth || height != frameHeight)) {
        size << ", not exactly " << frameWidth << " x " << frameHeight;
        wrong.push_back(size.str());
      }
      const auto glyphs = kGlyphsNeeded.find(path);
      if (glyphs != kGlyphsNeeded.end() &&
          (width / frameWidth) * (height / frameHeight) < glyphs->second) {
        size << ", too small for " << glyphs->second << " glyphs of " << frameWidth << " x "
             << frameHeight;
        wrong.push_back(size.str());
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.size()
                               << " pictures missing or unreadable:" << joined(missing);
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " pictures of the wrong size:" << joined(wrong);
}

}  // namespace
