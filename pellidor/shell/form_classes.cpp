#include "pellidor/shell/form_classes.h"

#include "controls/grid_editors.h"
#include "controls/register_control_kit_classes.h"
#include "grid/register_grid_classes.h"
#include "pellidor/lifecycle/frm_syspzxx.h"
#include "pellidor/progress/sys_init_form.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"

namespace pellidor {

namespace {

// Held by value, so it goes with the plug-in. The kit's grid editors live in the grid library, which
// another plug-in may keep loaded after this one: they are taken back with the registry.
struct PellidorFormClasses : rtl::ClassRegistry {
  PellidorFormClasses() {
    vcl::RegisterStandardClasses(*this);
    controls::RegisterControlKitClasses(*this);
    grid::RegisterGridClasses(*this);
    Register(TfrmSyspzxx::StaticClass());
    Register(TFrmSysInit::StaticClass());
  }
  ~PellidorFormClasses() { controls::UnregisterKitGridEditors(); }
};

}  // namespace

const rtl::ClassRegistry& FormClasses() {
  static const PellidorFormClasses registry;
  return registry;
}

void LoadPellidorLayout(vcl::TComponent& root) {
  vcl::LoadComponentLayout(root, FormClasses(), vcl::LayoutLibrary::Global());
}

}  // namespace pellidor
