/*
 * Stamps, appends and clears out daily log files, finding each file by asking the owner's function
 * for the path of a day.
 */
#include "common/daily_log/daily_log_files.h"

#include <filesystem>

#include "common/ansi_text.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/private_file.h"

namespace common {

std::string LogTimeStamp(double moment) { return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", moment); }

void DailyLogFiles::DeleteOldFiles(double today) const {
  // A file of day D is removed by a call on any day from D+7 to D+14, so skipped days do no harm.
  for (int daysBack = 7; daysBack <= 14; ++daysBack) {
    std::error_code ignored;
    std::filesystem::remove(FileOf(rtl::IncDay(today, -daysBack)), ignored);
  }
}

bool DailyLogFiles::Append(const std::string& file, std::string_view line) const {
  return rtl::AppendLineToPrivateFile(file, AnsiText(line));
}

}  // namespace common
