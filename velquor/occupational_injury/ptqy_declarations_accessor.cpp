/*
 * Queries the component for its declarations interface, throwing if the result is null, and reads
 * the last error text from the same accessor's component.
 */
#include "velquor/occupational_injury/ptqy_declarations_accessor.h"

#include "common/service_accessors.h"
#include "rtl/exception.h"
#include "velquor/core/last_error_text.h"

namespace velquor {

rtl::ComPtr<host::IPtqyDeclarations> GetPtqyDeclarations() {
  auto declarations = common::GetIPtqyIntf().As<host::IPtqyDeclarations>();
  if (!declarations) throw rtl::Exception("创建平台组件接口失败！");
  return declarations;
}

std::string PtqyLastError() { return LastErrorText(*common::GetIPtqyIntf()); }

}  // namespace velquor
