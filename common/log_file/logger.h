#pragma once
// The plug-in's own daily log beside the host program: "Log/<program>_yyyy-mm-dd.log", dated by the
// process's first line and kept for all its later lines, also after midnight. Lines are
// "yyyy-mm-dd hh:nn:ss.zzz [<level tag>] <text>" with CR LF, written by the shared daily log writer, each
// under one lock, the file opened for that line only. The folder is made 0700, the files 0600.

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>

#include "common/daily_log/daily_log_files.h"
#include "rtl/format_arg.h"

namespace common {

class TLogger {
public:
  // The log of the running program.
  TLogger();
  // The log of the program file given (tests name one in a folder of their own). Makes the "Log" folder,
  // raising "日志路径错误，日志类对象不能被创建" when it cannot, and deletes this program's files of 7 to
  // 14 days back.
  explicit TLogger(const std::string& programFile);

  // Level 0 "[Information] ", 1 "[Notice] ", 2 "[Warning] ", 3 "[Error] ", above 3 no tag; below 0 nothing
  // is written. The text ends at its first zero byte. Raises rtl::EFileError when the file cannot be made.
  void Log(const std::string& text, int32_t level = 0);
  void LogFmt(const std::string& pattern, std::initializer_list<rtl::FormatArg> args, int32_t level = 0);

  const std::string& Folder() const { return folder_; }
  // "" until the first line is written.
  const std::string& FileName() const { return fileName_; }

private:
  std::mutex lock_;
  const std::string folder_;
  const DailyLogFiles files_;
  std::string fileName_;
};

}  // namespace common
