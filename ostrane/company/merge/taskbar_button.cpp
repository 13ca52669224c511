/*
 * Removes or restores the task bar tab of the window behind the application object's handle.
 */
#include "ostrane/company/merge/taskbar_button.h"

#include "vcl/kernel/application.h"
#include "win/taskbar.h"

namespace ostrane {

void HideFromTaskbar() { win::TaskbarDeleteTab(vcl::Application->Handle()); }

void ShowInTaskbar() { win::TaskbarAddTab(vcl::Application->Handle()); }

}  // namespace ostrane
