/*
 * Holds the memory and file streams to one contract for positions, sizes, short reads and copies,
 * by running the same typed tests on both. Separate tests then cover what belongs to one kind:
 * whole-contents transfers for memory, open modes, error texts and permissions for files. Files
 * live in a TempFolder, and a stream is closed by leaving its scope before the file is looked at
 * from outside.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/memory_stream.h"
#include "test_files.h"

namespace rtl {
namespace {

using namespace testing;  // the support headers of this folder

// Gives only the bytes that were read: the string is cut to the count Read returns, so a short
// read at the end shows as a shorter string and not as trailing zeros.
std::string ReadUpTo(Stream& stream, size_t count) {
  std::string bytes(count, '\0');
  bytes.resize(stream.Read(bytes.data(), count));
  return bytes;
}

void WriteText(Stream& stream, std::string_view text) {
  stream.WriteBuffer(text.data(), text.size());
}

// The same behaviour is asked of a stream over memory and one over a file.
template <typename T>
class StreamBehaviourTest : public ::testing::Test {
protected:
  // The file variant lives in folder_, a member of the fixture, which outlasts a stream held by
  // the test body. Both variants start empty at position 0 and can be read and written.
  std::unique_ptr<Stream> MakeEmpty() {
    if constexpr (std::is_same_v<T, MemoryStream>) {
      return std::make_unique<MemoryStream>();
    } else {
      return std::make_unique<FileStream>(folder_.File("data.bin"), FileMode::Create);
    }
  }
  TempFolder folder_;
};

using StreamKinds = ::testing::Types<MemoryStream, FileStream>;
TYPED_TEST_SUITE(StreamBehaviourTest, StreamKinds);

TYPED_TEST(StreamBehaviourTest, SeeksFromEachOriginAndReadsShortAtTheEnd) {
  auto stream = this->MakeEmpty();
  WriteText(*stream, "hello world");
  EXPECT_EQ(stream->Position(), 11);
  EXPECT_EQ(stream->Size(), 11);

  struct Case {
    int64_t offset;
    SeekOrigin origin;
    int64_t position;
    std::string readFive;  // what a Read of 5 bytes then gives
  };
  // The rows depend on their order, since each starts where the previous read stopped. After
  // "world" the position is 11, so -3 from Current gives 8 and leaves "rld". Seeking to 20, past
  // the end, is allowed and reads nothing.
  const Case cases[] = {
      {0, SeekOrigin::Begin, 0, "hello"},
      {1, SeekOrigin::Current, 6, "world"},  // from 5, after the previous read
      {-5, SeekOrigin::End, 6, "world"},
      {-3, SeekOrigin::Current, 8, "rld"},
      {20, SeekOrigin::Begin, 20, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stream->Seek(c.offset, c.origin), c.position);
    EXPECT_EQ(ReadUpTo(*stream, 5), c.readFive) << c.position;
  }
  EXPECT_THROW(stream->Seek(-1, SeekOrigin::Begin), EOutOfRange);
  // The size is 11, so 12 back from the end would be position -1.
  EXPECT_THROW(stream->Seek(-12, SeekOrigin::End), EOutOfRange);
  EXPECT_EQ(stream->Size(), 11);
}

TYPED_TEST(StreamBehaviourTest, WritingPastTheEndFillsTheGapWithZeros) {
  auto stream = this->MakeEmpty();
  WriteText(*stream, "ab");
  // Moving to 5 leaves bytes 2 to 4 unwritten. The write of "z" then makes the size 6, and the gap
  // has to read as zeros.
  stream->SetPosition(5);
  WriteText(*stream, "z");
  EXPECT_EQ(stream->Size(), 6);
  stream->SetPosition(0);
  EXPECT_EQ(ReadUpTo(*stream, 10), std::string("ab\0\0\0z", 6));
}

TYPED_TEST(StreamBehaviourTest, SetSizeTruncatesExtendsAndPullsThePositionBack) {
  auto stream = this->MakeEmpty();
  WriteText(*stream, "abcdef");
  stream->SetPosition(2);
  stream->SetSize(4);
  EXPECT_EQ(stream->Size(), 4);
  EXPECT_EQ(stream->Position(), 2);
  EXPECT_EQ(ReadUpTo(*stream, 10), "cd");
  // The last read left the position at 4, beyond the new size of 1, so it is pulled back to 1.
  // Growing to 3 afterwards must give zeros, not the old "bc".
  stream->SetSize(1);
  EXPECT_EQ(stream->Position(), 1);
  stream->SetSize(3);
  stream->SetPosition(0);
  EXPECT_EQ(ReadUpTo(*stream, 10), std::string("a\0\0", 3));
  EXPECT_THROW(stream->SetSize(-1), EOutOfRange);
}

TYPED_TEST(StreamBehaviourTest, ReadBufferRaisesOnAShortRead) {
  auto stream = this->MakeEmpty();
  WriteText(*stream, "abc");
  stream->SetPosition(1);
  char buffer[3];
  try {
    stream->ReadBuffer(buffer, 3);
    FAIL() << "a short read was accepted";
  } catch (const EFileError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  // Set again, so that this check does not depend on where the failed read left the position.
  // Exactly two bytes remain, which is enough for ReadBuffer to succeed.
  stream->SetPosition(1);
  stream->ReadBuffer(buffer, 2);
  EXPECT_EQ(std::string(buffer, 2), "bc");
}

TYPED_TEST(StreamBehaviourTest, CopyFromTakesACountFromThePositionOrAllWithZero) {
  MemoryStream source("0123456789");
  auto target = this->MakeEmpty();
  source.SetPosition(7);
  EXPECT_EQ(target->CopyFrom(source, 0), 10);  // the whole source, from its beginning
  source.SetPosition(2);
  EXPECT_EQ(target->CopyFrom(source, 3), 3);
  EXPECT_EQ(source.Position(), 5);
  target->SetPosition(0);
  // The second copy is written after the first: ten bytes, then "234" from source position 2, 13
  // in all.
  EXPECT_EQ(ReadUpTo(*target, 20), "0123456789234");
  EXPECT_THROW(target->CopyFrom(source, 6), EFileError);  // only 5 bytes left
}

TEST(MemoryStreamTest, MemoryClearAndWholeContentsTransfers) {
  TempFolder folder;
  MemoryStream stream;
  WriteText(stream, "payload");
  EXPECT_EQ(std::string(static_cast<const char*>(stream.Memory()), 7), "payload");
  // Memory() gives the stream's own buffer, so a byte changed through it has to appear in what is
  // saved below.
  static_cast<char*>(stream.Memory())[0] = 'P';

  stream.SetPosition(3);  // saving ignores the position
  MemoryStream copy;
  stream.SaveToStream(copy);
  EXPECT_EQ(copy.Bytes(), "Payload");
  stream.SaveToFile(folder.File("p.bin"));
  EXPECT_EQ(ReadBytes(folder.File("p.bin")), "Payload");

  // The length is given because a plain literal would end at the zero byte. All three bytes must
  // survive loading.
  WriteBytes(folder.File("q.bin"), std::string("a\0b", 3));
  stream.LoadFromFile(folder.File("q.bin"));
  EXPECT_EQ(stream.Bytes(), std::string("a\0b", 3));
  EXPECT_EQ(stream.Position(), 0);

  copy.SetPosition(4);
  stream.LoadFromStream(copy);  // from the source's beginning
  EXPECT_EQ(stream.Bytes(), "Payload");

  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

TEST(FileStreamTest, ModesOpenCreateAndTruncateAsNamed) {
  TempFolder folder;
  std::string path = folder.File("f.txt");
  WriteBytes(path, "original");
  {
    FileStream stream(path, FileMode::OpenWrite);  // keeps the bytes it does not overwrite
    WriteText(stream, "OR");
    char c;
    EXPECT_THROW(stream.Read(&c, 1), EFileError);  // write only
  }
  EXPECT_EQ(ReadBytes(path), "ORiginal");
  {
    FileStream stream(path, FileMode::OpenRead);
    EXPECT_EQ(ReadUpTo(stream, 3), "ORi");
    EXPECT_THROW(stream.Write("x", 1), EFileError);  // read only
  }
  {
    FileStream stream(path, FileMode::OpenReadWrite);
    // Position 8 is the end of "ORiginal", so the write extends the file by one byte.
    stream.SetPosition(8);
    WriteText(stream, "!");
    stream.SetPosition(0);
    EXPECT_EQ(ReadUpTo(stream, 20), "ORiginal!");
  }
  {
    FileStream stream(path, FileMode::Create);
    EXPECT_EQ(stream.Size(), 0);
  }
  EXPECT_EQ(ReadBytes(path), "");
}

TEST(FileStreamTest, OpenFailuresNameTheFileAndTheReason) {
  TempFolder folder;
  WriteBytes(folder.File("plain"), "x");
  // The reason is the C library's text of the error number, in its own words.
  struct Case {
    std::string path;
    FileMode mode;
    const char* verb;
    int reason;
  };
  // "plain" is an ordinary file, so a path through it fails with ENOTDIR, and CreateNew refuses it
  // with EEXIST. The last row opens the folder itself, which must fail on opening and not at the
  // first read.
  const Case cases[] = {
      {folder.File("missing"), FileMode::OpenRead, "open", ENOENT},
      {folder.File("missing"), FileMode::OpenReadWrite, "open", ENOENT},
      {folder.File("plain/inner"), FileMode::Create, "create", ENOTDIR},
      {folder.File("plain"), FileMode::CreateNew, "create", EEXIST},
      {folder.Path(), FileMode::OpenRead, "open", EISDIR},
  };
  for (const Case& c : cases) {
    try {
      FileStream stream(c.path, c.mode);
      ADD_FAILURE() << c.path << " opened";
    } catch (const EFileError& e) {
      EXPECT_EQ(e.what(), std::string("Cannot ") + c.verb + " file \"" + c.path + "\". " + std::strerror(c.reason));
    }
  }
  // OpenReadWrite must not have created the missing file, nor CreateNew have emptied the one that
  // was there.
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
  EXPECT_EQ(ReadBytes(folder.File("plain")), "x");
}

TEST(FileStreamTest, CreateNewMakesAnOwnerOnlyFile) {
  TempFolder folder;
  {
    FileStream stream(folder.File("new"), FileMode::CreateNew);
    WriteText(stream, "abc");
    stream.SetPosition(0);
    EXPECT_EQ(ReadUpTo(stream, 5), "abc");
  }
  // The permissions are compared as a whole, so any bit for group or others fails the test, as
  // does an execute bit.
  EXPECT_EQ(std::filesystem::status(folder.File("new")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace rtl
