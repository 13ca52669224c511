/*
 * Hands out the shared services through one function-local static accessor per getter. The
 * accessor is built on the getter's first call, and C++ makes that step thread-safe; every call
 * then goes through Get(), so no getter keeps a pointer of its own. The two rule getters build on
 * the dictionary service's getter and ask it for a list by key.
 */
#include "carravel/core/carravel_accessors.h"

#include "common/service_accessor.h"

namespace carravel {

rtl::ComPtr<common::INetCommIntf> GetINetCommIntf() {
  static common::ServiceAccessor<common::INetCommIntf> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ICzyDao> GetICzyDao() {
  // This text is also that of GetIKjywrDao and GetITzggDao, so the message alone does not tell
  // which service could not be had.
  static common::ServiceAccessor<common::ICzyDao> accessor("创建接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IKjywrService> GetIKjywrService() {
  static common::ServiceAccessor<common::IKjywrService> accessor("创建门户代理平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IKjywrDao> GetIKjywrDao() {
  static common::ServiceAccessor<common::IKjywrDao> accessor("创建接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IHallDAO> GetIHallDAO() {
  static common::ServiceAccessor<common::IHallDAO> accessor("创建平台组件接口[IHallDAO]失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IGroupServiceDAO> GetIGroupServiceDAO() {
  static common::ServiceAccessor<common::IGroupServiceDAO> accessor("创建平台组件接口[IGroupServiceDAO]失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IMessageConvertService> GetIMessageConvertService() {
  static common::ServiceAccessor<common::IMessageConvertService> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ISysDifferService> GetISysDifferService() {
  static common::ServiceAccessor<common::ISysDifferService> accessor("创建差异化接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IGlobalVar> GetIGlobalVar() {
  static common::ServiceAccessor<common::IGlobalVar> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ISyspzxxIntf> GetISyspzxxIntf() {
  static common::ServiceAccessor<common::ISyspzxxIntf> accessor("创建ISyspzxxIntf接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IUserRightsService> GetIUserRightsService() {
  static common::ServiceAccessor<common::IUserRightsService> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IBaseDictService> GetIBaseDictService() {
  static common::ServiceAccessor<common::IBaseDictService> accessor("创建BaseDict接口失败！");
  return accessor.Get();
}

// Nothing is kept here: each call asks the service for the list again. When the service cannot be
// had, GetIBaseDictService raises before items is touched.
rtl::ComPtr<common::IBaseDictItems> GetSwjgGzRules() {
  rtl::ComPtr<common::IBaseDictItems> items;
  GetIBaseDictService()->GetGzItems("swjgGz", items);
  return items;
}

rtl::ComPtr<common::IBaseDictItems> GetSbjbjgGzRules() {
  rtl::ComPtr<common::IBaseDictItems> items;
  GetIBaseDictService()->GetGzItems("sbjbjgGz", items);
  return items;
}

rtl::ComPtr<common::ITzggService> GetITzggService() {
  static common::ServiceAccessor<common::ITzggService> accessor("创建TzggService接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::ITzggDao> GetITzggDao() {
  static common::ServiceAccessor<common::ITzggDao> accessor("创建接口失败！");
  return accessor.Get();
}

rtl::ComPtr<common::IUIExService> GetIUIExService() {
  // The one accessor here of the uncounted kind; swapping in the ServiceAccessor used above would
  // change what happens to the cached service at unload.
  static common::UncountedServiceAccessor<common::IUIExService> accessor("创建通用界面管理接口失败！");
  return accessor.Get();
}

}  // namespace carravel
