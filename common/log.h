#pragma once
// Logging through the log sink of the host's service library. Every routine is silent while the library
// is not available. Enter, leave and information lines are written only while the sink is enabled; error
// lines always. An exception raised by the sink reaches the caller.
//
// Convention of a traced routine:
//   common::LogTrace trace("TfrmXxx.Save");          // LogEnter now, LogLeave however the routine ends
//   try { ... } catch (const std::exception& e) { common::LogError("[TfrmXxx.Save]" + std::string(e.what())); }

#include <cstdint>
#include <initializer_list>
#include <string>

#include "rtl/format_arg.h"

namespace common {

void LogInfo(const std::string& text, const std::string& detail = "", int32_t level = 0);
// The line is formatted (rtl::Format) only once the sink has answered that it is enabled.
void LogInfoFmt(const std::string& pattern, std::initializer_list<rtl::FormatArg> args,
                const std::string& detail = "", int32_t level = 0);
void LogEnter(const std::string& routine, const std::string& detail = "");
void LogLeave(const std::string& routine, const std::string& detail = "");
// A text beginning with "[" goes to the sink's wide error line, any other (the empty one included) to its
// 8-bit error line.
void LogError(const std::string& text, const std::string& detail = "", int32_t level = 0);

class LogTrace {
public:
  explicit LogTrace(std::string routine);
  ~LogTrace();
  LogTrace(const LogTrace&) = delete;
  LogTrace& operator=(const LogTrace&) = delete;

private:
  std::string routine_;
};

}  // namespace common
