#pragma once
// A plug-in's service reached through the host's service library, as the plug-ins' accessors reach it.

#include "host/host_application.h"

namespace m7host {

// The instance the service library keeps for the interface, else a new one of a plug-in's class, filed
// as the plug-ins' accessors file it; null when no loaded plug-in has the class.
template <class I>
rtl::ComPtr<I> PluginService(host::ServiceLibrary& library) {
  rtl::ComPtr<rtl::IInterface> instance;
  library.Query(I::IID, instance);
  if (instance == nullptr && library.Create(I::IID.ToString(), I::IID, instance)) library.Register(I::IID, instance.Get());
  return instance == nullptr ? rtl::ComPtr<I>() : instance.As<I>();
}

}  // namespace m7host
