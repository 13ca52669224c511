/*
 * Reads the whole source before the target's builder exists, so an unreadable source raises with
 * nothing begun; the result of Publish is the caller's answer.
 */
#include "common/new_file_copy.h"

#include "rtl/file_stream.h"
#include "rtl/private_file_builder.h"

namespace common {

namespace {

std::string ReadWhole(const std::string& path) {
  rtl::FileStream file(path, rtl::FileMode::OpenRead);
  // The size is taken once, and an empty file skips the read.
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  if (!bytes.empty()) file.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

bool CopyToNewFile(const std::string& source, const std::string& target) {
  const std::string bytes = ReadWhole(source);
  rtl::PrivateFileBuilder building(target);
  building.Write(bytes);
  return building.Publish();
}

}  // namespace common
