// showCompInfo: the host embeds the company-information page in its window (the parent control); a
// platform enterprise (payer kind "C") sees its occupational-injury registration instead.

#include <cstdint>

#include "common/service_accessors.h"
#include "host/plugin_protocol.h"
#include "ostrane/modules/embedded_view.h"
#include "pellidor/company/comp_info_form.h"
#include "pellidor/company/comp_info_ptqy_dialog.h"

namespace pellidor {

namespace {

void ShowCompanyPage(vcl::TWinControl& parent) {
  if (common::GetIKjywrInfo()->GetJfrlx().find('C') == std::string::npos) {
    ostrane::EmbedNewView<TfrmCompInfo>(parent);
  } else {
    ostrane::EmbedNewView<TfrmCompInfo_ptqy>(parent);
  }
}

}  // namespace

}  // namespace pellidor

// The nine pointer-sized arguments of the host's view exports: the application window, the parent
// control, seven unused. A null parent shows nothing.
extern "C" M7_EXPORT void showCompInfo(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t,
                                       intptr_t, intptr_t, intptr_t) {
  ostrane::RunViewExport("showCompInfo", appHandle, parent, &pellidor::ShowCompanyPage);
}
