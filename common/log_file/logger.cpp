/*
 * Prepares the log folder and clears old files in the constructor, then appends one line for each
 * accepted call to the file named by the first of them. The folder must be ready before the naming
 * function is built, because that function keeps its own copy of the path. LogFmt formats before
 * it calls Log, so the lock is not held during formatting.
 */
#include "common/log_file/logger.h"

#include <filesystem>

#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/private_file.h"
#include "win/module.h"
#include "win/path.h"

namespace common {

namespace {

std::string LevelTag(int32_t level) {
  switch (level) {
    case 0: return "[Information] ";
    case 1: return "[Notice] ";
    case 2: return "[Warning] ";
    case 3: return "[Error] ";
    default: return "";
  }
}

std::string MakeLogFolder(const std::string& programFile) {
  // "Log/" is joined without a separator, so this relies on ExtractFilePath leaving the trailing
  // delimiter on.
  const std::string folder = win::ExtractFilePath(programFile) + "Log/";
  try {
    rtl::CreatePrivateFolders(folder);
  } catch (const rtl::Exception&) {
  }
  // The state on disk decides, not the exception swallowed above: a folder that is already there
  // is accepted even when the creating call raised.
  if (!std::filesystem::is_directory(folder)) throw rtl::Exception("日志路径错误，日志类对象不能被创建");
  return folder;
}

}  // namespace

TLogger::TLogger() : TLogger(win::GetModuleFileName(0)) {}

TLogger::TLogger(const std::string& programFile)
    : folder_(MakeLogFolder(programFile)),
      files_([folder = folder_, program = win::ExtractFileName(programFile)](double day) {
        return folder + win::ChangeFileExt(program, "_" + rtl::FormatDateTime("yyyy-mm-dd", day) + ".log");
      }) {
  files_.DeleteOldFiles(rtl::Now());
}

void TLogger::Log(const std::string& text, int32_t level) {
  std::lock_guard lock(lock_);
  if (level < 0) return;
  const double now = rtl::Now();
  if (fileName_.empty()) fileName_ = files_.FileOf(now);
  try {
    rtl::CreatePrivateFolders(folder_);  // deleted by hand meanwhile; the write below reports the failure
  } catch (const rtl::Exception&) {
  }
  // A zero byte ends the text, not the line: the next line must not run into this one.
  const std::string line = LogTimeStamp(now) + " " + LevelTag(level) + text.substr(0, text.find('\0')) + "\r\n";
  // A failed append raises only when no regular file stands under the name; otherwise the call
  // returns normally.
  if (!files_.Append(fileName_, line) && !std::filesystem::is_regular_file(fileName_)) {
    throw rtl::EFileError("Cannot create file \"" + fileName_ + "\".");
  }
}

void TLogger::LogFmt(const std::string& pattern, std::initializer_list<rtl::FormatArg> args, int32_t level) {
  Log(rtl::Format(pattern, args), level);
}

}  // namespace common
