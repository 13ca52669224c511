// Bytes as the code-message file "CodeMessage.dat": decoded as its encoding says, its "xjxx" and "hxxx"
// texts read by code, then looked up by one of them. A text that is no JSON ends in rtl::Exception.

#include <cstdint>
#include <string>
#include <string_view>

#include "carravel/system/message_convert.h"
#include "carravel/system/rule_file_text.h"
#include "rtl/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  carravel::CodeMessages messages;
  try {
    carravel::ReadCodeMessages(carravel::RuleFileText(std::string_view(reinterpret_cast<const char*>(data), size)),
                               messages);
  } catch (const rtl::Exception&) {
  }
  if (!messages.empty()) (void)messages.find(messages.begin()->first);
  return 0;
}
