/*
 * Fetches two service interfaces through one shared helper; the functions differ only in interface
 * type and failure text.
 */
#include "velquor/refund/refund_accessors.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<common::ITfglServiceIntf> GetITfglServiceIntf() {
  return common::AccessReleasedService<common::ITfglServiceIntf>("创建平台组件接口[IITfglServiceIntf]失败！");
}
rtl::ComPtr<host::IDwtfglDAOIntf> GetIDwtfglDAOIntf() {
  return common::AccessReleasedService<host::IDwtfglDAOIntf>("创建平台组件接口[IDwtfglDAOIntf]失败！");
}

}  // namespace velquor
