// The library's export, found by name by the plug-ins that load it.

#include "host/kelvane/differ_service.h"

namespace {

kelvane::DifferService& TheService() {
  // One service for the process, kept until the library is unloaded.
  static rtl::ComPtr<kelvane::DifferService> service = rtl::MakeCom<kelvane::DifferService>();
  return *service;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void DifferService_FE40EDC1FDFB(kelvane::IDifferService** service) {
  if (service == nullptr) return;
  try {
    kelvane::IDifferService* instance = &TheService();
    instance->AddRef();
    *service = instance;
  } catch (...) {
    *service = nullptr;
  }
}
