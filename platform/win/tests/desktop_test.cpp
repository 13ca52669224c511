/*
 * Exercises the clipboard, the time of the last user input and the screen measurements, whose
 * state outlives the single calls and is shared by the tests of this process. Clipboard changes go
 * through open, empty, set and close on one thread, while SetClipboardText and GetClipboardText
 * need no open call around them. The input test runs on a virtual clock, and the screen test puts
 * the default size back at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "win/clipboard.h"
#include "win/input_info.h"
#include "win/last_error.h"
#include "win/system_info.h"

namespace win {
namespace {

TEST(ClipboardTest, TextRoundTripsInEveryTextFormat) {
  const std::string text = "单位编号\t0012\r\n合计 1,234.50";
  ASSERT_TRUE(SetClipboardText(text));
  EXPECT_EQ(GetClipboardText(), text);

  ASSERT_TRUE(OpenClipboard(0));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  // Data set in one text format is answered for the other text formats too.
  ASSERT_TRUE(SetClipboardData(CF_TEXT, "plain"));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT).value_or("-"), "plain");
  EXPECT_EQ(GetClipboardData(CF_OEMTEXT).value_or("-"), "plain");
  UINT custom = RegisterClipboardFormat("M7 Grid Cells");
  EXPECT_GE(custom, 0xC000u);
  // A format that is not on the clipboard gives nullopt, which differs from data that is empty.
  EXPECT_EQ(GetClipboardData(custom), std::nullopt);
  EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
  // The length is given because a plain literal would end at the zero byte, after one of the three
  // bytes.
  ASSERT_TRUE(SetClipboardData(custom, std::string("\x01\x00\x02", 3)));
  EXPECT_EQ(GetClipboardData(custom).value_or("-"), std::string("\x01\x00\x02", 3));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardText(), "plain");
}

TEST(ClipboardTest, NeedsToBeOpenAndIsHeldByOneThread) {
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_FALSE(SetClipboardData(CF_TEXT, "x"));
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_EQ(GetClipboardData(CF_TEXT), std::nullopt);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_FALSE(CloseClipboard());

  ASSERT_TRUE(SetClipboardText("before"));
  ASSERT_TRUE(OpenClipboard(0x4242));
  ASSERT_TRUE(EmptyClipboard());
  // On Windows it is EmptyClipboard, not OpenClipboard, that makes the opening window the owner,
  // so the owner is read after it.
  EXPECT_EQ(GetClipboardOwner(), 0x4242u);
  ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, "mine"));
  // The launch policy forces a second thread, and get() waits for it, so its calls all run while
  // this thread holds the clipboard.
  std::async(std::launch::async, [] {
    EXPECT_FALSE(OpenClipboard(0));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetClipboardText("theirs"));
    // A refused read looks the same as a clipboard without text: the result is an empty string.
    EXPECT_EQ(GetClipboardText(), "");
    EXPECT_FALSE(CloseClipboard());  // not theirs to close
  }).get();
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardText(), "mine");
}

TEST(ClipboardTest, SequenceNumberMovesWithEveryChangeOnly) {
  const DWORD start = GetClipboardSequenceNumber();
  ASSERT_TRUE(SetClipboardText("one"));
  const DWORD afterSet = GetClipboardSequenceNumber();
  // The numbers are compared for difference only, so the test does not depend on how far one
  // change moves them.
  EXPECT_NE(afterSet, start);
  EXPECT_EQ(GetClipboardText(), "one");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(GetClipboardSequenceNumber(), afterSet);  // reading changes nothing
  ASSERT_TRUE(OpenClipboard(0));
  ASSERT_TRUE(EmptyClipboard());
  // Emptying counts as a change by itself, before the clipboard is closed.
  EXPECT_NE(GetClipboardSequenceNumber(), afterSet);
  ASSERT_TRUE(CloseClipboard());
}

TEST(InputInfoTest, ReportsTheTickOfTheLastNotedInput) {
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock(clock);
  clock.Advance(1234);
  NoteUserInput();
  clock.Advance(60000);
  LASTINPUTINFO info;
  ASSERT_TRUE(GetLastInputInfo(&info));
  // Only the 1234 ms before the note go into dwTime; the 60000 ms after it are the idle time.
  EXPECT_EQ(info.dwTime, rtl::VirtualClock::kDefaultStartTicks + 1234);
  EXPECT_EQ(clock.GetTickCount() - info.dwTime, 60000u);  // idle time as callers compute it

  // The structure holds two 32-bit fields, 8 bytes, so a cbSize of 4 is refused.
  info.cbSize = 4;
  EXPECT_FALSE(GetLastInputInfo(&info));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(GetLastInputInfo(nullptr));
}

TEST(SystemInfoTest, DefaultScreenAndConfiguredOnes) {
  RECT area;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(std::vector<LONG>({area.left, area.top, area.right, area.bottom}),
            std::vector<LONG>({0, 0, 1920, 1040}));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(9999), 0);

  ASSERT_TRUE(SetScreenSize(1366, 768, RECT{0, 30, 1366, 768}));  // task bar at the top
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.top, 30);
  EXPECT_EQ(area.bottom, 768);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);

  // One area is wider than the screen (1400 over 1366), one has no width (10 to 10) and one starts
  // left of the screen.
  for (RECT bad : {RECT{0, 0, 1400, 768}, RECT{10, 10, 10, 500}, RECT{-1, 0, 100, 100}}) {
    EXPECT_FALSE(SetScreenSize(1366, 768, bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_FALSE(SetScreenSize(0, 768, RECT{0, 0, 0, 0}));
  RECT half{0, 0, 683, 768};
  ASSERT_TRUE(SystemParametersInfo(SPI_SETWORKAREA, 0, &half, 0));
  // The full-screen width follows the work area, here 683, and not the screen width of 1366.
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 683);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(SystemParametersInfo(0x1234, 0, &area, 0));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  // The screen size and work area set above would otherwise stay for later tests in this process.
  ASSERT_TRUE(SetScreenSize(1920, 1080, RECT{0, 0, 1920, 1040}));
}

}  // namespace
}  // namespace win
