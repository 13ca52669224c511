// showSBPwdSetup: the host embeds the declaration-password set-up in its window (the parent control).

#include "host/plugin_protocol.h"
#include "ostrane/modules/embedded_view.h"
#include "ostrane/modules/password_setup/sb_pwd_setup_dialog.h"

// The nine pointer-sized arguments of the host's view exports: the application window, the parent
// control, seven unused. A null parent shows nothing.
extern "C" M7_EXPORT void showSBPwdSetup(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t,
                                         intptr_t, intptr_t, intptr_t, intptr_t) {
  ostrane::RunViewExport("showSBPwdSetup", appHandle, parent, &ostrane::EmbedNewView<ostrane::TfrmSBPwdSetup>);
}
