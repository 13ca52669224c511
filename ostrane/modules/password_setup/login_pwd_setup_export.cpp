// showLoginPwdSetup: the host embeds the login-password set-up in its window (the parent control).

#include "host/plugin_protocol.h"
#include "ostrane/modules/embedded_view.h"
#include "ostrane/modules/password_setup/login_pwd_setup_dialog.h"

// The nine pointer-sized arguments of the host's view exports: the application window, the parent
// control, seven unused. A null parent shows nothing.
extern "C" M7_EXPORT void showLoginPwdSetup(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t,
                                            intptr_t, intptr_t, intptr_t, intptr_t) {
  ostrane::RunViewExport("showLoginPwdSetup", appHandle, parent, &ostrane::EmbedNewView<ostrane::TfrmLoginPwdSetup>);
}
