/*
 * Appends time-stamped lines to one log file a day in the temporary folder and deletes old files
 * at an object's first write. One lock serves all DailyLog objects in the process, and Write
 * swallows exceptions so that logging cannot fail its caller.
 */
#include "carravel/transport/daily_log.h"

#include <mutex>

#include "common/temp_folder.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

DailyLog::DailyLog(std::string prefix, std::string name)
    : prefix_(std::move(prefix)),
      name_(std::move(name)),
      files_([this](double day) { return FileOfDay(common::EnsureTempFolder(), day); }) {}

std::string DailyLog::FileOfDay(const std::string& folder, double day) const {
  return folder + prefix_ + name_ + "[" + rtl::FormatDateTime("yyyy-mm-dd", day) + "].log";
}

void DailyLog::Write(const std::string& text) {
  try {
    const std::string folder = common::EnsureTempFolder();
    if (folder.empty()) return;
    // Taken once, so the file's date and the line's time stamp agree even around midnight.
    const double now = rtl::Now();
    std::lock_guard lock(LogLock());
    if (!cleaned_) {
      // Set before the clean-up, so one that raises is not repeated at each later line.
      cleaned_ = true;
      files_.DeleteOldFiles(now);
    }
    files_.Append(FileOfDay(folder, now), common::LogTimeStamp(now) + ": [Trd:" +
                                              std::to_string(win::GetCurrentThreadId()) + "]" + text + "\r\n");
  } catch (...) {
  }
}

}  // namespace carravel
