/*
 * Saves the current layout loader, installs Velquor's and restores the saved one on destruction,
 * so scopes must nest.
 */
#include "velquor/core/kit_dialog_layouts.h"

#include "velquor/core/form_classes.h"

namespace velquor {

KitDialogLayoutScope::KitDialogLayoutScope() : previous_(vcl::GetLayoutLoader()) {
  vcl::SetLayoutLoader(&LoadVelquorLayout);
}

KitDialogLayoutScope::~KitDialogLayoutScope() { vcl::SetLayoutLoader(previous_); }

}  // namespace velquor
