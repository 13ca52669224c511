// Wide C strings in their sized blocks, and files created and opened by wide names through handles with
// the framework's open modes.

#include "controls/sys_utils_w.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls/file_stream_w.h"
#include "rtl/tests/test_files.h"
#include "win/file_io.h"
#include "win/kernel_object.h"
#include "win/last_error.h"

namespace controls {
namespace {

// Checks the wide string helpers first, then the functions that open files by wide name. Strings
// are counted in UTF-16 units, and an allocated block keeps its byte size just before the address
// handed out. The file test creates a file, then reopens it in several modes and tries a read and
// a write on each handle.
TEST(SysUtilsWTest, WideCStringsAndTheirBlocks) {
  const char16_t* text = u"张𠮷ab";  // 𠮷 is two UTF-16 units
  EXPECT_EQ(StrLenW(text), 5u);
  EXPECT_EQ(StrEndW(text), text + 5);
  EXPECT_EQ(StrLenW(u""), 0u);

  char16_t* block = StrAllocW(7);
  uint32_t stored = 0;
  // The size sits in the four bytes before the block and counts itself: 7 * 2 + 4 = 18.
  std::memcpy(&stored, reinterpret_cast<const char*>(block) - 4, 4);
  EXPECT_EQ(stored, 7u * 2 + 4);
  EXPECT_EQ(StrMoveW(block, text, 6), block);
  EXPECT_EQ(std::u16string(block), text);
  // Source and target share two units, so a plain forward copy would repeat the first character
  // instead of shifting the text.
  StrMoveW(block + 1, block, 3);  // overlapping
  EXPECT_EQ(std::u16string(block, 4), u"张张𠮷");
  StrDisposeW(block);

  char16_t* copy = StrNewW(text);
  EXPECT_NE(copy, text);
  EXPECT_EQ(std::u16string(copy), text);
  std::memcpy(&stored, reinterpret_cast<const char*>(copy) - 4, 4);
  EXPECT_EQ(stored, 6u * 2 + 4);  // the NUL included
  StrDisposeW(copy);
  EXPECT_EQ(StrNewW(nullptr), nullptr);
  StrDisposeW(nullptr);
}

// Makes a single read from the current position, so it returns at most 64 bytes, and an empty
// string at the end of the file.
std::string ReadAll(win::HANDLE file) {
  char buffer[64];
  win::DWORD read = 0;
  EXPECT_TRUE(win::ReadFile(file, buffer, sizeof buffer, &read));
  return std::string(buffer, read);
}

TEST(SysUtilsWTest, FilesByWideNameWithTheFrameworksOpenModes) {
  rtl::testing::TempFolder folder;
  const std::string path = folder.File("名单𠮷.txt");
  rtl::testing::WriteBytes(path, "old content");
  win::HANDLE created = FileCreateW(path);
  ASSERT_NE(created, win::INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadAll(created), "");  // emptied
  win::DWORD written = 0;
  EXPECT_TRUE(win::WriteFile(created, "abc", 3, &written));
  // Closed before the loop, since one of the modes below asks for exclusive use.
  win::CloseHandle(created);

  struct Case {
    uint16_t mode;
    bool reads;
    bool writes;
  } cases[] = {
      {fmOpenRead, true, false},
      {fmOpenWrite | fmShareExclusive, false, true},
      {fmOpenReadWrite | fmShareDenyNone, true, true},
      {fmOpenRead | fmShareDenyWrite, true, false},
  };
  // The access part of the mode decides which call succeeds; the share part changes neither
  // result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    win::HANDLE file = FileOpenW(path, c.mode);
    ASSERT_NE(file, win::INVALID_HANDLE_VALUE);
    char byte = 0;
    win::DWORD read = 0;
    EXPECT_EQ(win::ReadFile(file, &byte, 1, &read) != 0, c.reads);
    EXPECT_EQ(win::WriteFile(file, "x", 1, &written) != 0, c.writes);
    win::CloseHandle(file);
  }
  for (uint16_t invalid : {uint16_t{3}, uint16_t{80}, fmCreate}) {
    EXPECT_EQ(FileOpenW(path, invalid), win::INVALID_HANDLE_VALUE) << invalid;
  }
  EXPECT_EQ(FileOpenW(folder.File("missing.txt"), fmOpenRead), win::INVALID_HANDLE_VALUE);
  // The error code is read straight after the failed open, before another call can replace it.
  EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace controls
