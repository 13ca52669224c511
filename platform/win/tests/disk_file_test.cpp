// Ordinary files through handles: the dispositions, the access a handle was opened with, the errors of
// a missing file, an existing one and a folder, and created files readable by the user only.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "scratch_folder.h"
#include "win/file_io.h"
#include "win/kernel_object.h"
#include "win/last_error.h"

namespace win {
namespace {

// Sharing, security and attributes are fixed, so the tests vary only the path, the access and the
// disposition.
HANDLE Open(const std::string& path, DWORD access, DWORD disposition) {
  return CreateFile(path, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, 0);
}

// The 4-byte buffer forces several reads: "hello world" comes as 4, 4 and 3 bytes, then a
// successful read of 0 bytes marks the end. A failing read also ends the loop, so the result alone
// does not tell an error from the end of the file.
std::string ReadAll(HANDLE file) {
  std::string text;
  char buffer[4];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read) && read > 0) text.append(buffer, read);
  return text;
}

TEST(DiskFileTest, CreateWriteAndReadBack) {
  testing::ScratchFolder folder;
  const std::string path = folder / "a.txt";
  HANDLE created = Open(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(created, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(created, "hello world", 11, &written));
  EXPECT_EQ(written, 11u);
  EXPECT_TRUE(CloseHandle(created));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  EXPECT_EQ(Open(path, GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

  HANDLE reader = Open(path, GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadAll(reader), "hello world");
  // The user may write this file, so the refusal comes from the access the handle was opened with,
  // not from the file's mode.
  EXPECT_FALSE(WriteFile(reader, "x", 1, &written));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(reader);

  HANDLE writer = Open(path, GENERIC_WRITE, OPEN_EXISTING);
  char byte;
  DWORD read = 0;
  EXPECT_FALSE(ReadFile(writer, &byte, 1, &read));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // OPEN_EXISTING keeps the content and the handle starts at offset 0, so only the "h" is
  // replaced.
  EXPECT_TRUE(WriteFile(writer, "J", 1, &written));  // overwrites in place
  CloseHandle(writer);
  reader = Open(path, GENERIC_READ, OPEN_EXISTING);
  EXPECT_EQ(ReadAll(reader), "Jello world");
  CloseHandle(reader);

  HANDLE truncated = Open(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  // CREATE_ALWAYS accepts an existing file but empties it, where CREATE_NEW above refused it.
  EXPECT_EQ(ReadAll(truncated), "");
  CloseHandle(truncated);
}

TEST(DiskFileTest, RefusalsSayWhy) {
  testing::ScratchFolder folder;
  // The b.txt rows must fail on their arguments: no b.txt is made beforehand, yet the expected
  // error is the one for a bad parameter, not for a missing file.
  struct Case {
    const char* name;
    std::string path;
    DWORD access;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {"missing", folder / "missing.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"folder", folder.Path(), GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"no access", folder / "b.txt", 0, CREATE_ALWAYS, ERROR_INVALID_PARAMETER},
      {"bad disposition", folder / "b.txt", GENERIC_READ, 9, ERROR_INVALID_PARAMETER},
      {"truncating a read", folder / "b.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
      {"no name", "", GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Open(c.path, c.access, c.disposition), INVALID_HANDLE_VALUE);
    // The error is read directly after the failed open, before another call can replace it.
    EXPECT_EQ(GetLastError(), c.error);
  }
}

}  // namespace
}  // namespace win
