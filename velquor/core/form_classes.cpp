#include "velquor/core/form_classes.h"

#include "controls/grid_editors.h"
#include "controls/register_control_kit_classes.h"
#include "grid/register_grid_classes.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"

namespace velquor {

namespace {

// Held by value, so it goes with the plug-in. The kit's grid editors live in the grid library, which
// another plug-in may keep loaded after this one: they are taken back with the registry.
struct VelquorFormClasses : rtl::ClassRegistry {
  VelquorFormClasses() {
    vcl::RegisterStandardClasses(*this);
    controls::RegisterControlKitClasses(*this);
    grid::RegisterGridClasses(*this);
  }
  ~VelquorFormClasses() { controls::UnregisterKitGridEditors(); }
};

}  // namespace

const rtl::ClassRegistry& FormClasses() {
  static const VelquorFormClasses registry;
  return registry;
}

void LoadVelquorLayout(vcl::TComponent& root) {
  vcl::LoadComponentLayout(root, FormClasses(), vcl::LayoutLibrary::Global());
}

}  // namespace velquor
