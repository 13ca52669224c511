#include "carravel/transport/daily_log.h"

#include <filesystem>
#include <mutex>

#include "carravel/transport/ansi_text.h"
#include "common/temp_folder.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/private_file.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::string DailyLog::FileOfDay(const std::string& folder, double day) const {
  return folder + prefix_ + name_ + "[" + rtl::FormatDateTime("yyyy-mm-dd", day) + "].log";
}

void DailyLog::DeleteOldFiles(const std::string& folder, double today) {
  for (int daysBack = 7; daysBack <= 14; ++daysBack) {
    std::error_code ignored;
    std::filesystem::remove(FileOfDay(folder, rtl::IncDay(today, -daysBack)), ignored);
  }
}

void DailyLog::Write(const std::string& text) {
  try {
    const std::string folder = common::EnsureTempFolder();
    if (folder.empty()) return;
    const double now = rtl::Now();
    std::lock_guard lock(LogLock());
    if (!cleaned_) {
      cleaned_ = true;
      DeleteOldFiles(folder, now);
    }
    const std::string line = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", now) + ": [Trd:" +
                             std::to_string(win::GetCurrentThreadId()) + "]" + text + "\r\n";
    rtl::AppendToPrivateFile(FileOfDay(folder, now), AnsiText(line));
  } catch (...) {
  }
}

}  // namespace carravel
