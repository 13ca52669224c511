#include "velquor/core/form_classes.h"

#include "controls/register_control_kit_classes.h"
#include "grid/register_grid_classes.h"
#include "vcl/layout_binding.h"
#include "vcl/layout_library.h"
#include "vcl/standard_classes.h"

namespace velquor {

namespace {

struct VelquorFormClasses : rtl::ClassRegistry {
  VelquorFormClasses() {
    vcl::RegisterStandardClasses(*this);
    controls::RegisterControlKitClasses(*this);
    grid::RegisterGridClasses(*this);
  }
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
