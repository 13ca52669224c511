// Opening the company manager: at most one is open; the merged one when the merge switch is on.

#include <cstdint>
#include <exception>
#include <memory>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "ostrane/core/soft_merge.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/company/manager/comp_mgr_dialog.h"
#include "ostrane/company/merge/create_merged_manager.h"

namespace ostrane {

namespace {

TfrmCompMgr* current = nullptr;

std::unique_ptr<TfrmCompMgr, vcl::Freer> CreateManager() {
  if (GetSoftMerge().IsMergeSwitchOn()) {
    if (auto merged = CreateMergedCompanyManager()) return merged;
  }
  return std::unique_ptr<TfrmCompMgr, vcl::Freer>(vcl::Create<TfrmCompMgr>(nullptr));
}

}  // namespace

TfrmCompMgr* CurrentCompMgr() { return current; }
void SetCurrentCompMgr(TfrmCompMgr* manager) { current = manager; }

bool OpenCompanyManager(const std::string& params) {
  if (current != nullptr) current->Close();
  std::unique_ptr<TfrmCompMgr, vcl::Freer> manager = CreateManager();
  current = manager.get();
  manager->SetParams(params);
  const bool loggedIn = manager->RunOpened();
  if (current == manager.get()) current = nullptr;
  return loggedIn;
}

}  // namespace ostrane

// args: the host's application window, the parent and a third value, all pointer-sized and ignored; the
// manager opens in management mode. No exception leaves the call.
extern "C" M7_EXPORT void showCompMgr(intptr_t, intptr_t, intptr_t) {
  try {
    std::string params;
    ostrane::GetIBaseFuncs()->SetParamValue(params, "compmgr_mode", "1");
    ostrane::OpenCompanyManager(params);
  } catch (const std::exception& e) {
    common::LogError(std::string("[showCompMgr]") + e.what());
  } catch (...) {
    common::LogError("[showCompMgr] unknown exception");
  }
}
