#include "carravel/transport/pipe_log.h"

#include <mutex>

#include "carravel/core/module_path.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/private_file.h"
#include "rtl/text_encoding.h"
#include "win/path.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

constexpr int kOldestKeptDays = 14;
constexpr int kNewestDeletedDays = 7;

std::string LogFolder() { return GetModulePath() + "Temp"; }

std::string LogFileFor(rtl::TDateTime day) {
  return LogFolder() + "/Selvenk_[" + rtl::FormatDateTime("yyyy-mm-dd", day) + "].log";
}

void DeleteOldLogs(rtl::TDateTime today) {
  for (int days = kNewestDeletedDays; days <= kOldestKeptDays; ++days) {
    win::DeleteFile(LogFileFor(rtl::IncDay(today, -days)));
  }
}

// The log is the system's 8-bit text; a line GBK cannot hold is kept as it is rather than lost.
std::string LocalBytes(const std::string& line) {
  try {
    return rtl::EncodeText(line, rtl::TextEncoding::Gbk);
  } catch (...) {
    return line;
  }
}

}  // namespace

std::string PipeLogFileName() { return LogFileFor(rtl::Now()); }

void PipeLog(const std::string& text) {
  static std::mutex mutex;
  static bool cleaned = false;
  const rtl::TDateTime now = rtl::Now();
  const std::string line = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", now) + ": [Trd:" +
                           std::to_string(win::GetCurrentThreadId()) + "]" + text + "\r\n";
  std::lock_guard lock(mutex);
  try {
    if (!cleaned) {
      cleaned = true;
      DeleteOldLogs(now);
    }
    rtl::CreatePrivateFolders(LogFolder());
    rtl::AppendToPrivateFile(LogFileFor(now), LocalBytes(line));
  } catch (...) {
    // A log that cannot be written must not stop the transport.
  }
}

}  // namespace carravel
