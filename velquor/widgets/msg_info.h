#pragma once
// The notice window of the shared dialogs, read with Velquor's layout classes.

#include "dialogs/msg_info.h"

namespace velquor {

using dialogs::TfrmMsgInfo;

// Shows the notice's title and content; see dialogs::showMsgInfo.
void showMsgInfo(const common::TTzggEntity& notice);

}  // namespace velquor
