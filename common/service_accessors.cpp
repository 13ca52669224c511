#include "common/service_accessors.h"

#include "common/service_accessor.h"

namespace common {

rtl::ComPtr<IClassRepositoryService> GetIClassRepositoryService() {
  static ServiceAccessor<IClassRepositoryService> accessor("创建ClassRepositoryService接口失败！");
  return accessor.Get();
}

rtl::ComPtr<host::IUIService> GetIUIService() {
  static DefaultServiceAccessor<host::IUIService> accessor("创建通用界面管理接口失败！");
  return accessor.Get();
}

rtl::ComPtr<host::IPlatformManager> GetIPlatformManager() {
  static DefaultServiceAccessor<host::IPlatformManager> accessor("创建门户代理平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<host::IBaseFuncs> GetIBaseFuncs() {
  static DefaultServiceAccessor<host::IBaseFuncs> accessor("创建公共函数集组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<host::IDictionaryService> GetIDictionaryService() {
  static ServiceAccessor<host::IDictionaryService> accessor("创建平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<host::ISysParamIntf> GetISysParamIntf() {
  static ServiceAccessor<host::ISysParamIntf> accessor("创建系统参数组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<IGroupService> GetIGroupService() {
  static ServiceAccessor<IGroupService> accessor("创建平台组件接口[IGroupService]失败！");
  return accessor.Get();
}

rtl::ComPtr<IKjywrInfo> GetIKjywrInfo() {
  static ServiceAccessor<IKjywrInfo> accessor("创建门户代理平台组件接口失败！");
  return accessor.Get();
}

rtl::ComPtr<ISyspzxxIntf> GetISyspzxxIntf() {
  static ServiceAccessor<ISyspzxxIntf> accessor("创建ISyspzxxIntf接口失败！");
  return accessor.Get();
}

}  // namespace common
