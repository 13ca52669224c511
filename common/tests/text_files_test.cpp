/*
 * Writes texts and streams to files in a temporary folder and reads them back, expecting the same
 * bytes and exceptions for what cannot be saved or loaded.
 */
#include "common/text_files.h"

#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "rtl/memory_stream.h"
#include "rtl/tests/test_files.h"

namespace {

TEST(TextFilesTest, TextsAndStreamsRoundTripAsBytes) {
  rtl::testing::TempFolder folder;
  // The length is given because of the embedded zero: five single bytes and three for "税" make 8.
  std::string bytes = std::string("a\0b\r\n税", 8);
  common::SaveTextToFile(bytes, folder.File("t.txt"));
  EXPECT_EQ(common::LoadTextFromFile(folder.File("t.txt")), bytes);
  common::SaveTextToFile("", folder.File("t.txt"));  // truncated
  EXPECT_EQ(common::LoadTextFromFile(folder.File("t.txt")), "");

  rtl::MemoryStream stream;
  stream.WriteBuffer("12345", 5);
  stream.SetPosition(0);
  common::SaveStreamToFile(stream, folder.File("s.bin"));
  EXPECT_EQ(common::LoadTextFromFile(folder.File("s.bin")), "12345");
  // Off the start, the stream is refused instead of being saved from "345" on.
  stream.SetPosition(2);
  EXPECT_THROW(common::SaveStreamToFile(stream, folder.File("s.bin")), rtl::Exception);
  EXPECT_THROW(common::LoadTextFromFile(folder.File("missing.txt")), rtl::EFileError);
}

}  // namespace
