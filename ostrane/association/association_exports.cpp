#include "ostrane/association/association_exports.h"

#include "common/intf/kjywr_info_intf.h"
#include "ostrane/association/gldj_tjshcl_dialog.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/modules/embedded_view.h"

namespace ostrane {

namespace {

// The current company as the service knows it; no credit code.
common::TKjywrEntity CurrentCompany() {
  rtl::ComPtr<common::IKjywrInfo> info = GetIKjywrInfo();
  common::TKjywrEntity company;
  company.DJXH = info->GetDjxh();
  company.KJYWRBM = info->GetKjywrbm();
  company.KJYWRMC = info->GetKjywrmc();
  company.ZGSWJGMC = info->GetZgswjgmc();
  return company;
}

// The parent owns the view: it goes with the host's window, or frees itself when closed.
void ShowEmbeddedManager(vcl::TWinControl& parent) {
  auto* view = vcl::Create<TfrmGldjTjshcl>(&parent);
  view->SetCompany(CurrentCompany());
  view->SetMode(TGldjMode::Embedded);
  EmbedInParent(*view, parent);
}

}  // namespace

}  // namespace ostrane

extern "C" M7_EXPORT void showGlgxTjMgr(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t,
                                        intptr_t, intptr_t, intptr_t) {
  ostrane::RunViewExport("showGlgxTjMgr", appHandle, parent, &ostrane::ShowEmbeddedManager);
}
