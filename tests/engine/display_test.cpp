/*
 * Checks how display failures are reported: as the name of a platform error code, and as an error
 * text on stderr plus a quit message when set-up fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display_device.h"
#include "engine/display_error.h"
#include "platform/headless/headless.h"
#include "platform/result.h"
#include "platform/window.h"

namespace {

TEST(DisplayErrorTest, NamesThePlatformErrorOrSaysUnknown) {
  EXPECT_STREQ(vx::displayErrorName(plat::kErrInvalidMode), "ERR_INVALIDMODE");
  EXPECT_STREQ(vx::displayErrorName(plat::kErrSurfaceLost), "ERR_SURFACELOST");
  EXPECT_STREQ(vx::displayErrorName(12345), "Unknown Error");
}

TEST(DisplayErrorTest, AFailedSetUpShowsTheBoxAndAsksToQuit) {
  plat::headless::reset();
  vx::DisplayDevice display;
  ::testing::internal::CaptureStderr();
  // Failure is returned as 0, not as a platform code; the code's name appears in the text shown.
  EXPECT_EQ(display.initialize(640, 480, 16, 0), 0);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Error"), std::string::npos);
  EXPECT_NE(shown.find("The display could not be set up (ERR_INVALIDMODE)."), std::string::npos);
  ASSERT_TRUE(plat::messagePending());
  plat::Message m = plat::messageGet();
  EXPECT_EQ(m.type, plat::MessageType::kQuit);
  EXPECT_EQ(m.param, 0);
  // With no mode set there is no back buffer, and flip() answers with an error.
  EXPECT_EQ(display.backBuffer(), nullptr);
  EXPECT_NE(display.flip(), plat::kOk);
}

}  // namespace
