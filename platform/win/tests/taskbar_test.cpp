// A top-level window's task-bar button goes and comes back as the program asks; child windows and gone
// windows have none.

#include <gtest/gtest.h>

#include "test_window.h"
#include "win/last_error.h"
#include "win/taskbar.h"

namespace win {
namespace {

TEST(TaskbarTest, TheButtonIsTakenOffAndPutBack) {
  testing::Handler none;
  HWND top = testing::CreateTestWindow(&none);
  HWND child = testing::CreateTestWindow(&none, top, WS_CHILD);
  EXPECT_TRUE(HasTaskbarTab(top));
  EXPECT_FALSE(HasTaskbarTab(child));
  EXPECT_TRUE(TaskbarDeleteTab(top));
  EXPECT_FALSE(HasTaskbarTab(top));
  EXPECT_TRUE(TaskbarAddTab(top));
  EXPECT_TRUE(HasTaskbarTab(top));
  DestroyWindow(top);
  EXPECT_FALSE(HasTaskbarTab(top));
  EXPECT_FALSE(TaskbarDeleteTab(top));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
}  // namespace win
