/*
 * Turns each call into one stamped line and appends it to the day's log file. Enter, Leave and
 * Information go through WriteTraced, which drops them while the sink is disabled; both error
 * calls go straight to Write. Write builds the line before it takes the lock, so threads wait for
 * each other only during the folder and file work.
 */
#include "host/debugger.h"

#include <algorithm>
#include <filesystem>

#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/private_file.h"

namespace host {

namespace {

const char* InformationLevelName(int32_t level) {
  switch (static_cast<LogLevel>(level)) {
    case LogLevel::kNotice:
      return "Notice";
    case LogLevel::kWarning:
      return "Warning";
    default:
      return "Information";
  }
}

// Each break character becomes its own blank, so a CR LF pair leaves two.
std::string OnOneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

// enabled_ reads settings_, not the parameter, which has been moved from by then; this needs
// settings_ declared before enabled_ in the class.
Debugger::Debugger(DebuggerSettings settings) : settings_(std::move(settings)), enabled_(settings_.enabled) {}

std::string Debugger::LogFileFor(rtl::TDateTime when) const {
  std::string name = settings_.programName + "_" + rtl::FormatDateTime("yyyymmdd", when) + ".log";
  return (std::filesystem::path(settings_.logFolder) / name).string();
}

void Debugger::Enter(const std::string& routine, const std::string& detail) {
  WriteTraced("Enter", routine, detail);
}

void Debugger::Leave(const std::string& routine, const std::string& detail) {
  WriteTraced("Leave", routine, detail);
}

void Debugger::Information(const std::string& text, const std::string& detail, int32_t level) {
  WriteTraced(InformationLevelName(level), text, detail);
}

void Debugger::ErrorA(const std::string& text, const std::string& detail, int32_t /*level*/) {
  Write("Error", text, detail);
}

void Debugger::ErrorW(const std::string& text, const std::string& detail, int32_t /*level*/) {
  Write("Error", text, detail);
}

void Debugger::WriteTraced(const char* level, const std::string& text, const std::string& detail) {
  if (IsEnabled()) Write(level, text, detail);
}

void Debugger::Write(const char* level, const std::string& text, const std::string& detail) {
  // One clock reading serves both the stamp and the file name, so a line stamped 23:59:59.999
  // cannot land in the next day's file.
  rtl::TDateTime now = rtl::Now();
  std::string line = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", now) + " [" + level + "] " + OnOneLine(text);
  if (!detail.empty()) line += " | " + OnOneLine(detail);
  line += '\n';

  // Lines may carry what a user did and saw: readable by the user only.
  std::lock_guard lock(writing_);
  try {
    rtl::CreatePrivateFolders(settings_.logFolder);
    rtl::AppendLineToPrivateFile(LogFileFor(now), line);
  } catch (const rtl::Exception&) {
    // A log that cannot be written must not stop the work it reports on.
  }
}

}  // namespace host
