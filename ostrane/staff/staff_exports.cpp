// showBsryxxMgr: the host embeds the staff list in its window (the parent control).

#include <exception>

#include "common/host_protocol.h"
#include "common/log.h"
#include "host/plugin_protocol.h"
#include "ostrane/staff/frm_bsryxx_mgr.h"

namespace ostrane {

namespace {

// The parent owns the view: it goes with the host's window, or when the host closes it (it frees itself
// then). No other reference is kept, so none outlives it.
void ShowStaffView(vcl::TWinControl& parent) {
  auto* view = vcl::Create<TfrmBsryxxMgr>(&parent);
  view->SetParent(&parent);
  view->SetBorderStyle(vcl::bsNone);
  view->SetWindowState(vcl::wsMaximized);
  view->SetAlign(vcl::alClient);
  view->Show();
}

}  // namespace

}  // namespace ostrane

// The nine pointer-sized arguments of the host's view exports: the application window, the parent
// control, seven unused. A null parent shows nothing.
extern "C" M7_EXPORT void showBsryxxMgr(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t,
                                        intptr_t, intptr_t, intptr_t) {
  if (parent == 0) return;
  try {
    common::HostSetAppHandle(static_cast<win::HWND>(appHandle));
    ostrane::ShowStaffView(*reinterpret_cast<vcl::TWinControl*>(parent));
  } catch (const std::exception& e) {
    common::LogError(std::string("[showBsryxxMgr]") + e.what());
  } catch (...) {
    common::LogError("[showBsryxxMgr] unknown exception");
  }
}
