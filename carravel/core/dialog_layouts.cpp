#include "carravel/core/dialog_layouts.h"

#include "controls/register_control_kit_classes.h"
#include "rtl/class_registry.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"

namespace carravel {

namespace {

// The kit's controls without its grid editors: those would go into the grid library, which outlives this
// plug-in, and the process would fall over when the library goes.
struct DialogClasses : rtl::ClassRegistry {
  DialogClasses() {
    vcl::RegisterStandardClasses(*this);
    controls::RegisterControlKitControls(*this);
  }
};

void LoadDialogLayout(vcl::TComponent& root) {
  static const DialogClasses classes;
  vcl::LoadComponentLayout(root, classes, vcl::LayoutLibrary::Global());
}

}  // namespace

DialogLayoutScope::DialogLayoutScope() : previous_(vcl::GetLayoutLoader()) { vcl::SetLayoutLoader(&LoadDialogLayout); }

DialogLayoutScope::~DialogLayoutScope() { vcl::SetLayoutLoader(previous_); }

}  // namespace carravel
