#include "velquor/levy_notice/zjxxlr_service_accessor.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

rtl::ComPtr<host::IZjxxlrServiceIntf> GetIZjxxlrServiceIntf() {
  static common::ServiceAccessor<host::IZjxxlrServiceIntf> accessor{"创建平台组件接口IZjxxlrServiceIntf失败！"};
  [[maybe_unused]] static const bool released =
      (common::OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor.Get();
}

std::string ZjxxlrLastError() {
  std::string text;
  GetIZjxxlrServiceIntf()->GetLastError(text);
  return text;
}

}  // namespace velquor
