/*
 * Turns a picked picture file into Base64 text or a refusal message, writes such text into a
 * folder, and works out file sizes for display and for totals. EncodePicture and StoreMaterial are
 * separate steps: the second writes whatever text it is given, without checking it. The size
 * functions ask the disk at each call, and nothing is kept here between calls.
 */
#include "ostrane/association/materials_store.h"

#include <filesystem>

#include "rtl/base64.h"
#include "rtl/file_stream.h"
#include "rtl/number_text.h"
#include "rtl/private_file_builder.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace ostrane {

namespace {

// The file's first bytes, at most limit of them.
std::string ReadAtMost(const std::string& path, size_t limit) {
  rtl::FileStream file(path, rtl::FileMode::OpenRead);
  std::string bytes(limit, '\0');
  size_t read = 0;
  // Read may deliver fewer bytes than asked for, so the loop goes on until the limit is reached or
  // 0 marks the end.
  while (read < limit) {
    const size_t got = file.Read(bytes.data() + read, limit - read);
    if (got == 0) break;
    read += got;
  }
  bytes.resize(read);
  return bytes;
}

uint64_t SizeOf(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // A size that cannot be read counts as 0 instead of throwing, so one bad path does not stop a
  // total.
  return error ? 0 : static_cast<uint64_t>(size);
}

}  // namespace

bool HasPictureExtension(const std::string& name) {
  // One of the four whole: a part of one (".pn", ".") names no picture kind.
  const std::string extension = rtl::LowerCase(win::ExtractFileExt(name));
  return extension == ".bmp" || extension == ".png" || extension == ".jpeg" || extension == ".jpg";
}

EncodedPicture EncodePicture(const std::string& path) {
  // The extra byte tells a file of exactly 819200 bytes, which passes, from a longer one.
  const std::string bytes = ReadAtMost(path, kMaxPictureBytes + 1);
  if (bytes.size() > kMaxPictureBytes) return {"", "文件大小超出800Kb，可能会上传失败!"};
  // An empty file is no picture a reviewer could look at.
  if (bytes.empty()) return {"", "文件内容为空，请重新选择！"};
  std::string text = rtl::Base64Encode(bytes);
  // Base64 makes 4 characters of 3 bytes: 786432 bytes give 1048576 characters and pass, while
  // 819200 bytes pass the first limit but give 1092268 and stop here.
  if (text.size() > kMaxEncodedBytes) return {"", "文件大小超出限制，请适当缩小!"};
  return {std::move(text), ""};
}

void StoreMaterial(const std::string& folder, const std::string& name, const std::string& text) {
  rtl::PrivateFileBuilder building(win::IncludeTrailingPathDelimiter(folder) + name);
  {
    // The block ends the stream's life before Replace puts the file under its name.
    rtl::FileStream stream(building.BuildingPath(), rtl::FileMode::OpenWrite);
    stream.WriteBuffer(text.data(), text.size());
  }
  building.Replace();
}

std::string FileSizeText(const std::string& path) {
  if (!win::FileExists(path)) return "0Kb";
  // Tenths of a KiB, truncated: 1535 bytes are "1.4Kb".
  const uint64_t tenths = SizeOf(path) * 10 / 1024;
  const std::string whole = rtl::IntToStr(static_cast<int64_t>(tenths / 10));
  return tenths % 10 == 0 ? whole + "Kb" : whole + "." + rtl::IntToStr(static_cast<int64_t>(tenths % 10)) + "Kb";
}

uint64_t TotalFileSize(const std::vector<std::string>& paths) {
  uint64_t total = 0;
  for (const std::string& path : paths) total += SizeOf(path);
  return total;
}

}  // namespace ostrane
