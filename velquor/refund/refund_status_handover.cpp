/*
 * Takes a status answer from a file left by another program. TakeStatusHandOver checks the name,
 * file type and size before reading, removes the file, and lets StatusHandOverAnswer unpack the
 * text; exceptions from these steps end as a logged kFailed.
 */
#include "velquor/refund/refund_status_handover.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/gzip_text.h"
#include "common/log.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace velquor {

namespace {

namespace fs = std::filesystem;

// A separator or ".." could lead out of the folder, and an embedded NUL could cut the path short
// in system calls.
bool IsBareFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

HandOverResult Failed(const std::string& reason) {
  common::LogError("退费状态交接文件无法使用：" + reason);
  return HandOverResult::kFailed;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw rtl::Exception("不能读取");
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace

nlohmann::json StatusHandOverAnswer(const std::string& text) {
  std::optional<std::string> packed = rtl::Base64Decode(text, rtl::Base64Skip::kBlanks);
  if (!packed) throw rtl::Exception("不是Base64文本");
  return rtl::ParseJson(common::GunzipBytes(*packed, kMaxHandOverJsonBytes));
}

HandOverResult TakeStatusHandOver(const std::string& folder, const std::string& name, nlohmann::json& answer) {
  if (name.empty()) return HandOverResult::kAbsent;
  if (!IsBareFileName(name)) return Failed("文件名不是单纯的文件名");
  const fs::path file = fs::path(folder) / name;
  std::error_code error;
  // symlink_status looks at the link itself, so a link is refused as not regular instead of being
  // followed.
  const fs::file_status status = fs::symlink_status(file, error);
  if (error || status.type() == fs::file_type::not_found) return HandOverResult::kAbsent;
  if (status.type() != fs::file_type::regular) return Failed("不是普通文件");
  try {
    // A file of exactly 16 MiB is still accepted.
    if (fs::file_size(file) > kMaxHandOverFileBytes) {
      fs::remove(file, error);
      return Failed("文件超过16MB");
    }
    std::string text = ReadWhole(file);
    // Removed before decoding, so a file with bad content is not met again at the next opening.
    // The error_code overload keeps a failed removal from discarding the text already read.
    fs::remove(file, error);
    answer = StatusHandOverAnswer(text);
    return HandOverResult::kRead;
  } catch (const std::exception& failure) {
    return Failed(failure.what());
  }
}

}  // namespace velquor
