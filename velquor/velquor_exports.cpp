// Velquor's host-protocol exports.

#include "common/host_protocol_exports.h"
#include "velquor/widgets/msg_dlg_rich.h"

M7_HOST_PROTOCOL_EXPORTS();

namespace {
// Beside the exports, so that it runs whenever the plug-in is loaded: every message box of the plug-in
// is the rich one from the start.
[[maybe_unused]] const bool dialogsRegistered = (velquor::RegisterVelquorDialogs(), true);
}  // namespace
