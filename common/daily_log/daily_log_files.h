#pragma once
// The writer behind every daily log: one file a day, named by its owner; the files dated 7 to 14 days back
// are deleted when the owner asks; lines are appended in GBK (characters GBK lacks and broken UTF-8 become
// "?") to files readable by their owner only.

#include <functional>
#include <string>
#include <string_view>

namespace common {

// "yyyy-mm-dd hh:nn:ss.zzz": the moment (days since 1899-12-30) that begins every daily log line.
std::string LogTimeStamp(double moment);

class DailyLogFiles {
public:
  // The path of the log file of a day (days since 1899-12-30).
  using FileOfDay = std::function<std::string(double day)>;

  explicit DailyLogFiles(FileOfDay fileOfDay) : fileOfDay_(std::move(fileOfDay)) {}

  std::string FileOf(double day) const { return fileOfDay_(day); }
  // Deletes the files of the days 7, 8, ... 14 before today; older and newer ones stay, as does one that
  // cannot be deleted.
  void DeleteOldFiles(double today) const;
  // Appends the line, made when missing; false when not all of it was written.
  bool Append(const std::string& file, std::string_view line) const;

private:
  const FileOfDay fileOfDay_;
};

}  // namespace common
