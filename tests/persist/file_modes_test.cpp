// The modes of the folder and file the settings create, where the system has
// modes (POSIX).
#include <sys/stat.h>

#include "persist_fixture.h"

namespace vx {
namespace {

using SettingsTest = PersistTest;

TEST_F(SettingsTest, CreatesFolder0755AndFile0644) {
  writeSettings();
  mode_t mask = umask(0);
  umask(mask);
  struct stat info;
  ASSERT_EQ(stat("data", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u & ~mask);
  ASSERT_EQ(stat("data/gameinfo.qsv", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u & ~mask);
}

}  // namespace
}  // namespace vx
