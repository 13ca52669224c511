#pragma once
// The host program's guide for a form of this process: the host executable's export "GetFunNavigation"
// hands out a navigation object; when its check answers false, the guide file it names is loaded into
// the form and shown. A host without the export, or a window that is no form, gets nothing.

#include "win/types.h"

namespace pellidor {

void ShowHostGuide(win::HWND window);

}  // namespace pellidor
