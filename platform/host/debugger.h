#pragma once
// The host's log sink: one file a day in the log folder, named "<program>_<yyyymmdd>.log", one line per
// call:  "yyyy-mm-dd hh:nn:ss.zzz [Level] text" and, when a detail is given, " | detail".
// Levels: Enter and Leave (routine lines), Information, Notice, Warning (information lines by their level
// 0..2, anything else as Information) and Error (error lines, whatever their level). Line breaks inside a
// text become blanks, so one call is one line. Times come from rtl::Now().
//
// The log folder is made 0700 and each log file 0600.
//
// While disabled the sink drops enter, leave and information lines; error lines are always written. A line
// that cannot be written (folder not creatable, disk full) is dropped: logging never fails its caller.
// Thread-safe.

#include <atomic>
#include <mutex>
#include <string>

#include "host/debugger_intf.h"
#include "rtl/date_time.h"
#include "rtl/interfaced_object.h"

namespace host {

struct DebuggerSettings {
  std::string logFolder;    // created on the first line
  std::string programName;  // file names begin with it
  bool enabled = true;
};

class Debugger : public rtl::InterfacedObject<IDebugger> {
public:
  explicit Debugger(DebuggerSettings settings);

  bool IsEnabled() override { return enabled_.load(); }
  void Enter(const std::string& routine, const std::string& detail) override;
  void Leave(const std::string& routine, const std::string& detail) override;
  void Information(const std::string& text, const std::string& detail, int32_t level) override;
  void ErrorA(const std::string& text, const std::string& detail, int32_t level) override;
  void ErrorW(const std::string& text, const std::string& detail, int32_t level) override;

  void SetEnabled(bool enabled) { enabled_.store(enabled); }
  // The file that a line written at that moment goes to.
  std::string LogFileFor(rtl::TDateTime when) const;

private:
  void WriteTraced(const char* level, const std::string& text, const std::string& detail);
  void Write(const char* level, const std::string& text, const std::string& detail);

  const DebuggerSettings settings_;
  std::atomic<bool> enabled_;
  std::mutex writing_;
};

}  // namespace host
