/*
 * Whole-file reads and writes, each through a local stream that is opened for that one call.
 */
#include "common/text_files.h"

#include "rtl/file_stream.h"

namespace common {

void SaveTextToFile(const std::string& text, const std::string& fileName) {
  rtl::FileStream file(fileName, rtl::FileMode::Create);
  file.WriteBuffer(text.data(), text.size());
}

std::string LoadTextFromFile(const std::string& fileName) {
  rtl::FileStream file(fileName, rtl::FileMode::OpenRead);
  // The string gets its full length first because ReadBuffer writes straight into its storage; an
  // empty file gives an empty text.
  std::string text(static_cast<size_t>(file.Size()), '\0');
  file.ReadBuffer(text.data(), text.size());
  return text;
}

void SaveStreamToFile(rtl::Stream& stream, const std::string& fileName) {
  rtl::FileStream file(fileName, rtl::FileMode::Create);
  file.CopyFrom(stream, stream.Size());
}

}  // namespace common
