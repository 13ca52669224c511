/*
 * Supplies the class registry through which layouts of this module turn class names into
 * components. It is filled on first use and shared by every later LoadOstraneLayout call.
 */
#include "ostrane/startup/form_classes.h"

#include "controls/register_control_kit_classes.h"
#include "ostrane/startup/frm_aqts.h"
#include "ostrane/startup/frm_progress.h"
#include "vcl/layout_binding.h"
#include "vcl/layout_library.h"
#include "vcl/standard_classes.h"

namespace ostrane {

const rtl::ClassRegistry& FormClasses() {
  // Never deleted, so references handed out stay valid. A form used in a layout load must be
  // registered here.
  static const rtl::ClassRegistry* registry = [] {
    auto* classes = new rtl::ClassRegistry;
    vcl::RegisterStandardClasses(*classes);
    controls::RegisterControlKitClasses(*classes);
    classes->Register(TfrmAqts::StaticClass());
    classes->Register(TfrmProgress::StaticClass());
    return classes;
  }();
  return *registry;
}

void LoadOstraneLayout(vcl::TComponent& root) {
  vcl::LoadComponentLayout(root, FormClasses(), vcl::LayoutLibrary::Global());
}

}  // namespace ostrane
