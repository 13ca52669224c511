// showCompSetup: the host embeds the current company's information in its window (the parent control).

#include "host/plugin_protocol.h"
#include "ostrane/modules/company_info/comp_setup_dialog.h"
#include "ostrane/modules/embedded_view.h"

// The nine pointer-sized arguments of the host's view exports: the application window, the parent
// control, seven unused. A null parent shows nothing.
extern "C" M7_EXPORT void showCompSetup(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t,
                                        intptr_t, intptr_t, intptr_t) {
  ostrane::RunViewExport("showCompSetup", appHandle, parent, &ostrane::EmbedNewView<ostrane::TfrmCompSetup>);
}
