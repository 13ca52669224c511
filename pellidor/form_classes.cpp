#include "pellidor/shell/form_classes.h"

#include "dialogs/plugin_layout.h"
#include "pellidor/lifecycle/syspzxx_form.h"
#include "pellidor/progress/sys_init_form.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"

namespace pellidor {

namespace {

// Held by value, so it goes with the plug-in when the host unloads it.
struct PellidorFormClasses : dialogs::KitFormClasses {
  PellidorFormClasses() {
    Register(TfrmSyspzxx::StaticClass());
    Register(TFrmSysInit::StaticClass());
  }
};

// The module forms and the shared dialogs read their layouts with the portal's registry too.
[[maybe_unused]] const bool kNamedForSharedForms = (dialogs::SetPluginFormClasses(&FormClasses), true);

}  // namespace

const rtl::ClassRegistry& FormClasses() {
  static const PellidorFormClasses registry;
  return registry;
}

void LoadPellidorLayout(vcl::TComponent& root) {
  vcl::LoadComponentLayout(root, FormClasses(), vcl::LayoutLibrary::Global());
}

}  // namespace pellidor
