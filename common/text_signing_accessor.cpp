#include "common/text_signing_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

rtl::ComPtr<host::ITextSigning> GetITextSigning() {
  // GetIBaseFuncs keeps the object for the plug-in's life; the signing face is asked from it each time.
  auto signing = GetIBaseFuncs().As<host::ITextSigning>();
  if (signing == nullptr) throw EServiceAccessError("创建公共函数集组件接口失败！");
  return signing;
}

}  // namespace common
