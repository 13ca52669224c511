// showBsryxxMgr: the host embeds the staff list in its window (the parent control).

#include "host/plugin_protocol.h"
#include "ostrane/modules/embedded_view.h"
#include "ostrane/staff/bsryxx_mgr_form.h"

// The nine pointer-sized arguments of the host's view exports: the application window, the parent
// control, seven unused. A null parent shows nothing.
extern "C" M7_EXPORT void showBsryxxMgr(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t,
                                        intptr_t, intptr_t, intptr_t) {
  ostrane::RunViewExport("showBsryxxMgr", appHandle, parent, &ostrane::EmbedNewView<ostrane::TfrmBsryxxMgr>);
}
