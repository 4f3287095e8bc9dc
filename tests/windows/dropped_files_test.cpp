// Files dropped on the window as Windows hands them over: a real HDROP (a
// DROPFILES block of NUL-separated names) read by the backend's drop
// handling into UTF-8 paths, posted as one kFileDropped per file, in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>  // DROPFILES; after windows.h, which it needs

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/win32/dropped_files.h"
#include "platform/window.h"

namespace {

std::string utf8(const char8_t* text) {
  return std::string(reinterpret_cast<const char*>(text));
}

// A drop as the shell makes it: the DROPFILES header, then the names, each
// ended by a NUL, and an empty name that ends the list. Wide (UTF-16) as
// from Explorer, or in the ANSI code page as from older programs.
HDROP makeDrop(const std::vector<std::wstring>& names, bool wide) {
  std::string list;
  for (const std::wstring& name : names) {
    if (wide) {
      list.append(reinterpret_cast<const char*>(name.c_str()), (name.size() + 1) * sizeof(wchar_t));
    } else {
      for (const wchar_t c : name) list += static_cast<char>(c);  // ASCII only
      list += '\0';
    }
  }
  // Two NULs: an empty list is then an empty name and the end (Wine steps
  // over the first name before it looks for the end).
  list.append(2 * (wide ? sizeof(wchar_t) : 1), '\0');
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
  if (memory == nullptr) return nullptr;
  auto* block = static_cast<DROPFILES*>(GlobalLock(memory));
  block->pFiles = sizeof(DROPFILES);
  block->fWide = wide ? TRUE : FALSE;
  std::memcpy(reinterpret_cast<char*>(block) + sizeof(DROPFILES), list.data(), list.size());
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

struct Case {
  const char* what;
  std::vector<std::wstring> names;
  bool wide;
  std::vector<std::string> paths;
};

std::vector<Case> cases() {
  const std::wstring longFolder(280, L'd');  // past MAX_PATH
  return {
      {"one recording whose name is not ASCII",
       {L"C:\\Users\\Zo\u00eb\\\u4e16\u754c \u00e9t\u00e9.vxr"},
       true,
       {utf8(u8"C:\\Users\\Zoë\\世界 été.vxr")}},
      {"three at once, one outside the basic plane",
       {L"C:\\a.vxr", L"D:\\Spielst\u00e4nde\\b.vxr", L"Z:\\tmp\\\U0001F680.vxr"},
       true,
       {"C:\\a.vxr", utf8(u8"D:\\Spielstände\\b.vxr"), utf8(u8"Z:\\tmp\\🚀.vxr")}},
      {"a path longer than MAX_PATH",
       {L"\\\\?\\C:\\" + longFolder + L"\\x.vxr"},
       true,
       {"\\\\?\\C:\\" + std::string(280, 'd') + "\\x.vxr"}},
      {"names in the ANSI code page",
       {L"C:\\old\\one.vxr", L"C:\\two.vxr"},
       false,
       {"C:\\old\\one.vxr", "C:\\two.vxr"}},
  };
}

class DroppedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::headless::reset(); }
  void TearDown() override { plat::headless::reset(); }
};

TEST_F(DroppedFilesTest, TheNamesOfADropAreReadAsUtf8InOrder) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    HDROP drop = makeDrop(c.names, c.wide);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(plat::win::droppedPaths(drop), c.paths);
    DragFinish(drop);
  }
}

TEST_F(DroppedFilesTest, EachFileOfADropIsAMessageNamingIt) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    HDROP drop = makeDrop(c.names, c.wide);
    ASSERT_NE(drop, nullptr);
    plat::win::postDroppedFiles(drop);  // frees the drop
    for (const std::string& path : c.paths) {
      ASSERT_TRUE(plat::messagePending());
      EXPECT_EQ(plat::messageGet().type, plat::MessageType::kFileDropped);
      EXPECT_EQ(plat::droppedFile(), path);
    }
    EXPECT_FALSE(plat::messagePending());
  }
}

TEST_F(DroppedFilesTest, ADropOfNoFilesPostsNothing) {
  HDROP drop = makeDrop({}, true);
  ASSERT_NE(drop, nullptr);
  plat::win::postDroppedFiles(drop);
  plat::win::postDroppedFiles(nullptr);
  EXPECT_FALSE(plat::messagePending());
}

}  // namespace
