#pragma once
// The instance of a service interface through one ServiceAccessor per interface, given back with the
// plug-in's other accessors (it unloads, a test ends). The failure text is the first call's.
//
//   rtl::ComPtr<IFoo> GetIFoo() { return common::AccessReleasedService<IFoo>("创建Foo接口失败！"); }

#include "common/service_accessor.h"
#include "common/service_accessors.h"

namespace common {

template <rtl::Interface I>
rtl::ComPtr<I> AccessReleasedService(const char* failureText) {
  static ServiceAccessor<I> accessor(failureText);
  [[maybe_unused]] static const bool released = (OnReleaseServiceAccessors([] { accessor.Clear(); }), true);
  return accessor.Get();
}

}  // namespace common
