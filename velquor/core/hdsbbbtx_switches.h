#pragma once
// The regional and system switches that shape the assessed declaration view, read when it is created
// (the refresh and the show read some again through the same routines).

#include <string>

namespace velquor {

// "Y"/"N" switches compare without regard to case; a missing value is not "Y".
bool IsYes(const std::string& value);
// The regional value of the current area (or of the given one).
std::string DifferValue(const std::string& name, const std::string& area = "");
// The system configuration's value, the default when absent.
std::string SystemValue(const std::string& name, const std::string& defaultValue);
// The host's system parameter.
std::string HostParam(const std::string& name);

struct HdsbSwitches {
  bool rowsToColumns = false;       // "EnableHzl"
  bool singleChoice = false;        // "sfyxdcsbyclxx" of the company's area is "01"
  bool jjdwkz = false;              // "EnableSbfsbJjdwkz"
  bool monthRange = false;          // "ENABLE_ZXDWDYSBJK" with sbms 0
  bool zjyxrqEnabled = false;       // "zjyxrq_enabled"
  bool showXzlx = false;            // "showXzlx"

  static HdsbSwitches Read(const std::string& area, int sbms);
};

// The integer of "sbtype": 0 when it is absent, not a whole number or outside the 32-bit range.
int ParseSbms(const std::string& text);

}  // namespace velquor
