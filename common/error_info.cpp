/*
 * Copies, resets and fills an error's code and message; both SetError forms also log a non-empty
 * message.
 */
#include "common/error_info.h"

#include "common/log.h"
#include "rtl/format.h"

namespace common {

// A null source leaves the present code and message untouched.
void TErrorInfo::Assign(IErrorInfo* source) {
  if (source == nullptr) return;
  code_ = source->GetCode();
  message_ = source->GetMessage();
}

// Leaves code 1, whereas a newly made object starts with 0.
void TErrorInfo::Reset() {
  code_ = 1;
  message_.clear();
}

void TErrorInfo::SetError(int32_t code, const std::string& message) {
  code_ = code;
  message_ = message;
  if (!message.empty()) LogInfo("UpdateError:" + message);
}

void TErrorInfo::SetErrorFmt(int32_t code, const std::string& pattern, std::initializer_list<rtl::FormatArg> args) {
  SetError(code, rtl::Format(pattern, args));
}

rtl::ComPtr<IErrorInfo> NewErrorInfo() { return rtl::MakeCom<TErrorInfo>(); }

}  // namespace common
