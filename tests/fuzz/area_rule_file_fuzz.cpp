// Bytes as the rule file "规则文件.dat" that an area switch makes due again: decoded as its encoding says,
// its update time emptied and written back in GBK. What cannot be read or written back ends in an
// exception (the switch then deletes the file).

#include <cstdint>
#include <exception>
#include <string_view>

#include "ostrane/company/area/rule_file_refresh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)ostrane::RuleFileDueAgain(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
  }
  return 0;
}
