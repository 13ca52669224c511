/*
 * Hands out the levy-notice service through one accessor and uses that same accessor to fetch the
 * service's last error text.
 */
#include "velquor/levy_notice/zjxxlr_service_accessor.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IZjxxlrServiceIntf> GetIZjxxlrServiceIntf() {
  return common::AccessReleasedService<host::IZjxxlrServiceIntf>("创建平台组件接口IZjxxlrServiceIntf失败！");
}

std::string ZjxxlrLastError() {
  std::string text;
  GetIZjxxlrServiceIntf()->GetLastError(text);
  return text;
}

}  // namespace velquor
