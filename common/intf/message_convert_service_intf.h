#pragma once
// The code-message service: turns an error code of the gateway into the text the user sees.

#include <string>

#include "rtl/interface.h"

namespace common {

struct IMessageConvertService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8DAC3470-E72A-4C5D-A06D-B97C2BEB8907}");

  // The text "Dictionary\CodeMessage.dat" gives for the code (matched without case), else message.
  virtual void GetMessage(const std::string& code, const std::string& message, std::string& text) = 0;  // 1
  // The text the gateway gives for the code of that business task, else message. Never fails.
  virtual void GetJsMessage(const std::string& taskId, const std::string& code, const std::string& message,
                            std::string& text) = 0;  // 2
};

}  // namespace common
