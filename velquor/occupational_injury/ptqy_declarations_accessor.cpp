#include "velquor/occupational_injury/ptqy_declarations_accessor.h"

#include "common/service_accessors.h"
#include "rtl/exception.h"

namespace velquor {

rtl::ComPtr<host::IPtqyDeclarations> GetPtqyDeclarations() {
  auto declarations = common::GetIPtqyIntf().As<host::IPtqyDeclarations>();
  if (!declarations) throw rtl::Exception("创建平台组件接口失败！");
  return declarations;
}

std::string PtqyLastError() {
  rtl::ComPtr<host::IHostError> error;
  common::GetIPtqyIntf()->GetLastError(error);
  std::string text;
  if (error) error->GetText(text);
  return text;
}

}  // namespace velquor
