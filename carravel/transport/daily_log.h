#pragma once
// A log written one file a day in Carravel's "Temp" folder: "<prefix><name>[YYYY-MM-DD].log", lines
// "YYYY-MM-DD HH:MM:SS.zzz: [Trd:<thread id>]<text>" ending in CR LF, in GBK. Before the first line a
// process writes to a log of that prefix and name, the files dated 7 to 14 days back are deleted. The
// files are readable by their owner only. Writing never raises: a log must not break what it records.

#include <string>

#include "common/daily_log/daily_log_files.h"

namespace carravel {

class DailyLog {
public:
  DailyLog(std::string prefix, std::string name);

  void Write(const std::string& text);
  // The file of the day (days since 1899-12-30) in the folder.
  std::string FileOfDay(const std::string& folder, double day) const;

private:
  const std::string prefix_;
  const std::string name_;
  const common::DailyLogFiles files_;
  bool cleaned_ = false;
};

}  // namespace carravel
