#include "velquor/refund/refund_accessors.h"

#include "common/service_accessor.h"

namespace velquor {

rtl::ComPtr<common::ITfglServiceIntf> GetITfglServiceIntf() {
  // The doubled "I" is the text the users know.
  static common::ServiceAccessor<common::ITfglServiceIntf> accessor("创建平台组件接口[IITfglServiceIntf]失败！");
  return accessor.Get();
}

rtl::ComPtr<host::IDwtfglDAOIntf> GetIDwtfglDAOIntf() {
  static common::ServiceAccessor<host::IDwtfglDAOIntf> accessor("创建平台组件接口[IDwtfglDAOIntf]失败！");
  return accessor.Get();
}

}  // namespace velquor
