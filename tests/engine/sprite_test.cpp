#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine_fixture.h"

using testing_support::solidPicture;

namespace {

using SpriteTest = EngineTest;

struct FrameCase {
  int pictureW, pictureH, frameW, frameH, frame;
  plat::Rect source;
};

TEST_F(SpriteTest, FramesAreNumberedAlongRowsThenDown) {
  const FrameCase cases[] = {
      {240, 48, 24, 24, 13, {72, 24, 96, 48}},  // ten a row: column 3, row 1
      {60, 20, 6, 10, 9, {54, 0, 60, 10}},      // last of the first row
      {60, 20, 6, 10, 10, {0, 10, 6, 20}},      // first of the second row
      {65, 10, 6, 10, 10, {0, 10, 6, 20}},      // the narrow column at the edge is never used
      {20, 30, 24, 10, 2, {0, 20, 24, 30}},     // narrower than a frame: one a row
      {50, 50, 50, 50, 0, {0, 0, 50, 50}},      // one-frame sprite
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pictureW << "x" << c.pictureH << " frame " << c.frame);
    vx::Sprite sprite(&display, picture("f.bmp", solidPicture(c.pictureW, c.pictureH, 0xFFFFFF)),
                      c.frameW, c.frameH, 1);
    sprite.setPosition(-3, 7);
    sprite.setFrame(c.frame);
    sprite.drawClipped(display.backBuffer(), vx::kScreenRect);
    const plat::Rect& s = sprite.sheet->sourceRect;
    EXPECT_EQ(s.left, c.source.left);
    EXPECT_EQ(s.top, c.source.top);
    EXPECT_EQ(s.right, c.source.right);
    EXPECT_EQ(s.bottom, c.source.bottom);
    const plat::Rect& d = sprite.sheet->destRect;
    EXPECT_EQ(d.left, -3);
    EXPECT_EQ(d.bottom, 7 + c.frameH);
  }
}

TEST_F(SpriteTest, EveryDrawShowsTheCurrentFrameAtItsPosition) {
  testing_support::Picture p = solidPicture(20, 10, 0x00FF00);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) p.at(x, y) = 0xFF0000;  // frame 1 is red
  vx::Sprite sprite(&display, picture("two.bmp", p), 10, 10, 2);
  sprite.setColorKey(0);
  display.clear(0);
  sprite.setPosition(100, 100);
  sprite.drawKeyed(display.backBuffer());
  sprite.setFrame(1);
  sprite.setPosition(200, 100);
  sprite.drawKeyed(display.backBuffer());
  EXPECT_EQ(screenPixel(105, 105), testing_support::to565(0x00FF00));
  EXPECT_EQ(screenPixel(205, 105), testing_support::to565(0xFF0000));

  // Off the left edge: the clipped draw shows the rest, the keyed one nothing.
  display.clear(0);
  sprite.setPosition(-5, 300);
  sprite.drawKeyed(display.backBuffer());
  EXPECT_EQ(screenPixel(0, 305), 0);
  sprite.drawClipped(display.backBuffer(), vx::kScreenRect);
  EXPECT_EQ(screenPixel(0, 305), testing_support::to565(0xFF0000));
  EXPECT_EQ(screenPixel(5, 305), 0);

  // A frame outside the picture draws nothing.
  display.clear(0);
  sprite.setFrame(5);
  sprite.setPosition(300, 300);
  sprite.drawKeyed(display.backBuffer());
  EXPECT_EQ(screenPixel(305, 305), 0);
}

}  // namespace
