// showTaxInfoMgr: the host embeds the rule-file page in its window (the parent control).

#include <cstdint>

#include "host/plugin_protocol.h"
#include "ostrane/modules/embedded_view.h"
#include "pellidor/rules/tax_info_mgr_form.h"

// The nine pointer-sized arguments of the host's view exports: the application window, the parent
// control, seven unused. A null parent shows nothing.
extern "C" M7_EXPORT void showTaxInfoMgr(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t,
                                         intptr_t, intptr_t, intptr_t, intptr_t) {
  ostrane::RunViewExport("showTaxInfoMgr", appHandle, parent, &ostrane::EmbedNewView<pellidor::Tfrm_TaxInfoMgr>);
}
