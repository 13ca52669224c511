#include "velquor/refund/refund_accessors.h"

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace velquor {

namespace {

// Given back with the plug-in's other accessors when it unloads.
struct RefundAccessors {
  // The doubled "I" is the text the users know.
  common::ServiceAccessor<common::ITfglServiceIntf> service{"创建平台组件接口[IITfglServiceIntf]失败！"};
  common::ServiceAccessor<host::IDwtfglDAOIntf> store{"创建平台组件接口[IDwtfglDAOIntf]失败！"};

  RefundAccessors() {
    common::OnReleaseServiceAccessors([this] {
      service.Clear();
      store.Clear();
    });
  }
};

RefundAccessors& Accessors() {
  static RefundAccessors accessors;
  return accessors;
}

}  // namespace

rtl::ComPtr<common::ITfglServiceIntf> GetITfglServiceIntf() { return Accessors().service.Get(); }
rtl::ComPtr<host::IDwtfglDAOIntf> GetIDwtfglDAOIntf() { return Accessors().store.Get(); }

}  // namespace velquor
