// Bytes as the parameter-control rule file "CskzGz.dat": decoded as its encoding says, its rule set read
// into the rules by name and its stamp, then the first rule looked up. A text that is no JSON or holds no
// rule set ends in rtl::Exception.

#include <cstdint>
#include <string_view>

#include "carravel/system/cs_list.h"
#include "carravel/system/cskz_gz.h"
#include "carravel/system/rule_file_text.h"
#include "rtl/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  carravel::TCsList rules;
  try {
    (void)carravel::ReadCskzRuleSet(carravel::RuleFileText(std::string_view(reinterpret_cast<const char*>(data), size)),
                                    rules);
  } catch (const rtl::Exception&) {
  }
  (void)rules.Find("sfkyzxsb");
  return 0;
}
