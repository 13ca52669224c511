/*
 * Hands out the portal's services, one function for each. Every function holds its own static
 * accessor, made on the first call with the text to raise if the service cannot be had. Later
 * calls go through the same accessor, which keeps the service it found, so a replacement must be
 * in the library before the first call.
 */
#include "pellidor/shell/pellidor_accessors.h"

#include "common/service_accessor.h"

namespace pellidor {

// This service is looked up under the instance name "Default", so it must be filed under that name
// to be found.
rtl::ComPtr<host::IWeightilyData> GetIWeightilyData() {
  static common::DefaultServiceAccessor<host::IWeightilyData> accessor("创建大数据存储组件接口失败！");
  return accessor.Get();
}

// The language initialises a local static once, even if several threads make the first call
// together.
rtl::ComPtr<common::IHallService> GetIHallService() {
  static common::ServiceAccessor<common::IHallService> accessor("创建差异化接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ITzggService> GetITzggService() {
  static common::ServiceAccessor<common::ITzggService> accessor("创建TzggService接口失败！");
  return accessor.Get();
}

rtl::ComPtr<host::ICfcbdjService> GetICfcbdjService() {
  static common::ServiceAccessor<host::ICfcbdjService> accessor("创建平台组件接口ICfcbdjService失败！");
  return accessor.Get();
}

rtl::ComPtr<host::_DwtfglServiceIntf> Get_DwtfglServiceIntf() {
  static common::ServiceAccessor<host::_DwtfglServiceIntf> accessor("创建平台组件接口[_DwtfglServiceIntf]失败！");
  return accessor.Get();
}

rtl::ComPtr<host::IHdsbDAO> GetIHdsbDAO() {
  static common::ServiceAccessor<host::IHdsbDAO> accessor("创建平台组件接口[IHdsbDAO]失败！");
  return accessor.Get();
}

rtl::ComPtr<host::IPaymentDAO> GetIPaymentDAO() {
  static common::ServiceAccessor<host::IPaymentDAO> accessor("创建平台组件接口[IPaymentDAO]失败！");
  return accessor.Get();
}

rtl::ComPtr<host::IContributionInfoService> GetIContributionInfoService() {
  static common::ServiceAccessor<host::IContributionInfoService> accessor("创建接口失败！");
  return accessor.Get();
}

}  // namespace pellidor
