#include "ostrane/bootstrap/form_classes.h"

#include "controls/grid_editors.h"
#include "controls/register_control_kit_classes.h"
#include "grid/register_grid_classes.h"
#include "ostrane/bootstrap/frm_aqts.h"
#include "ostrane/bootstrap/frm_progress.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"

namespace ostrane {

namespace {

// Held by value, so it goes with the plug-in when the host unloads it. The kit's grid editors live in the
// grid library, which other plug-ins may keep loaded: they are taken back with the registry.
struct OstraneFormClasses : rtl::ClassRegistry {
  OstraneFormClasses() {
    vcl::RegisterStandardClasses(*this);
    controls::RegisterControlKitClasses(*this);
    grid::RegisterGridClasses(*this);
    Register(TfrmAqts::StaticClass());
    Register(TfrmProgress::StaticClass());
  }
  ~OstraneFormClasses() { controls::UnregisterKitGridEditors(); }
};

}  // namespace

const rtl::ClassRegistry& FormClasses() {
  static const OstraneFormClasses registry;
  return registry;
}

void LoadOstraneLayout(vcl::TComponent& root) {
  vcl::LoadComponentLayout(root, FormClasses(), vcl::LayoutLibrary::Global());
}

}  // namespace ostrane
