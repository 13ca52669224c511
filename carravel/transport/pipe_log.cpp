/*
 * Appends time-stamped lines to one log file a day in the module's Temp folder. PipeLog builds its
 * line before taking the mutex, then under the mutex clears old files on the first call, makes the
 * folder and appends. The same mutex guards the flag that marks the clearing as done.
 */
#include "carravel/transport/pipe_log.h"

#include <mutex>

#include "carravel/core/module_path.h"
#include "carravel/transport/pipe_wire_text.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/private_file.h"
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
  // Goes by the date in the file name, both ends included: on the 20th, the files of the 13th back
  // to the 6th are deleted.
  for (int days = kNewestDeletedDays; days <= kOldestKeptDays; ++days) {
    win::DeleteFile(LogFileFor(rtl::IncDay(today, -days)));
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
      // Set before the deletion, so that a deletion that throws is not tried again at the next
      // line.
      cleaned = true;
      DeleteOldLogs(now);
    }
    rtl::CreatePrivateFolders(LogFolder());
    rtl::AppendToPrivateFile(LogFileFor(now), WireText(line));
  } catch (...) {
    // A log that cannot be written must not stop the transport.
  }
}

}  // namespace carravel
