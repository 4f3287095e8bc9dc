// When a sound device that went away is looked for again.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/common/retry_timer.h"

namespace {

TEST(RetryTimer, TriesAtOnceThenAtMostOnceASecond) {
  plat::RetryTimer retry(1000);
  // Clock readings in milliseconds and whether a try is due then.
  const std::vector<std::pair<uint64_t, bool>> steps = {
      {5000, true},  {5010, false}, {5999, false}, {6000, true},  {6000, false},
      {6500, false}, {9000, true},  {9999, false}, {10001, true},
  };
  for (const auto& [now, due] : steps) EXPECT_EQ(retry.due(now), due) << now;
}

TEST(RetryTimer, AResetMakesTheNextTryDueAtOnce) {
  plat::RetryTimer retry(1000);
  EXPECT_TRUE(retry.due(0));  // a clock may well start at 0
  EXPECT_FALSE(retry.due(10));
  retry.reset();
  EXPECT_TRUE(retry.due(20));
  EXPECT_FALSE(retry.due(30));
}

}  // namespace
