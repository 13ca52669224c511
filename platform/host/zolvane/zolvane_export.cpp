// The one export of Zolvane: the process's browser manager.
#include "host/zolvane/cef_manager.h"

extern "C" __attribute__((visibility("default"))) void GetMutiProcCefInf(zolvane::IMutiProcCefInf** manager) {
  if (manager == nullptr) return;
  zolvane::IMutiProcCefInf* found = &zolvane::CefManager::Instance();
  found->AddRef();
  *manager = found;
}
