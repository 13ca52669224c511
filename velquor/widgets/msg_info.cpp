/*
 * Opens the shared notice window, passing LoadVelquorLayout as its layout loader.
 */
#include "velquor/widgets/msg_info.h"

#include "velquor/core/form_classes.h"

namespace velquor {

void showMsgInfo(const common::TTzggEntity& notice) { dialogs::showMsgInfo(notice, LoadVelquorLayout); }

}  // namespace velquor
