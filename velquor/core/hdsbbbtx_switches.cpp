/*
 * Reads text switches from three host services (regional differences, system configuration, host
 * parameters) and turns them into the booleans of one struct. Yes/no switches pass through one
 * caseless comparison.
 */
#include "velquor/core/hdsbbbtx_switches.h"

#include <charconv>
#include <cstdint>

#include "common/service_accessors.h"
#include "rtl/strings.h"

namespace velquor {

bool IsYes(const std::string& value) { return rtl::SameText(value, "Y"); }

std::string DifferValue(const std::string& name, const std::string& area) {
  std::string value;
  common::GetISysDifferService()->GetDifferValue(name, area, value);
  return value;
}

std::string SystemValue(const std::string& name, const std::string& defaultValue) {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs(name, defaultValue, value);
  return value;
}

std::string HostParam(const std::string& name) {
  std::string value;
  common::GetISysParamIntf()->GetParam(name, value);
  return value;
}

HdsbSwitches HdsbSwitches::Read(const std::string& area, int sbms) {
  HdsbSwitches s;
  s.rowsToColumns = IsYes(DifferValue("EnableHzl"));
  // Compared with the code "01" rather than "Y", and the only switch read for the given area.
  s.singleChoice = DifferValue("sfyxdcsbyclxx", area) == "01";
  s.jjdwkz = IsYes(DifferValue("EnableSbfsbJjdwkz"));
  // Both conditions must hold: with "Y" configured, sbms 0 gives true and sbms 1 gives false.
  s.monthRange = IsYes(SystemValue("ENABLE_ZXDWDYSBJK", "N")) && sbms == 0;
  s.zjyxrqEnabled = IsYes(HostParam("zjyxrq_enabled"));
  s.showXzlx = IsYes(DifferValue("showXzlx"));
  return s;
}

int ParseSbms(const std::string& text) {
  int32_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars accepts no leading plus, so "+12" is read from the 1.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  // Checking end rejects "12a", of which from_chars would take 12; 2147483648 fails with an error
  // code.
  if (error != std::errc() || end != last) return 0;
  return value;
}

}  // namespace velquor
