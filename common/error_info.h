/*
 * Holds one code and one message that callers read and write through IErrorInfo, on top of the
 * shared business-object base. The plain setters only store their value, while SetError and
 * SetErrorFmt replace both and may log.
 */
#pragma once
// An error code with its message, as services hand their failures to the views.

#include <string>

#include "common/business_object.h"
#include "common/intf/items_intf.h"

namespace common {

class TErrorInfo : public BusinessObject<IBusinessObject, IErrorInfo> {
public:
  int32_t GetCode() override { return code_; }
  std::string GetMessage() override { return message_; }
  void SetCode(int32_t code) override { code_ = code; }
  void SetMessage(const std::string& message) override { message_ = message; }
  // The qualified name calls the base version; unqualified, this override would call itself.
  TBusinessObject* GetObject() override { return TBusinessObject::GetObject(); }
  void Assign(IErrorInfo* source) override;
  void Reset() override;
  void SetError(int32_t code, const std::string& message) override;
  void SetErrorFmt(int32_t code, const std::string& pattern, std::initializer_list<rtl::FormatArg> args) override;

private:
  int32_t code_ = 0;
  std::string message_;
};

rtl::ComPtr<IErrorInfo> NewErrorInfo();

}  // namespace common
