/*
 * Sends each line to one DailyLog, made on first use and shared by both functions, which also
 * names the current day's file.
 */
#include "carravel/transport/pipe/pipe_log.h"

#include "carravel/transport/daily_log.h"
#include "common/temp_folder.h"
#include "rtl/clock.h"

namespace carravel {

namespace {

DailyLog& TheLog() {
  static DailyLog log("Selvenk_", "");
  return log;
}

}  // namespace

std::string PipeLogFileName() { return TheLog().FileOfDay(common::EnsureTempFolder(), rtl::Now()); }

void PipeLog(const std::string& text) { TheLog().Write(text); }

}  // namespace carravel
