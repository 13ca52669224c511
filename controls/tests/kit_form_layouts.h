#pragma once
// Test support: forms created while it lives take their layouts from resources/forms, with the standard
// and kit classes.

#include "controls/register_control_kit_classes.h"
#include "rtl/class_registry.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"

namespace controls::testing {

struct KitFormLayouts {
  KitFormLayouts() : library(M7_SOURCE_DIR "/resources/forms") {
    vcl::RegisterStandardClasses(registry);
    RegisterControlKitClasses(registry);
    vcl::InstallLayoutBinding(registry, library);
  }
  ~KitFormLayouts() { vcl::RemoveLayoutBinding(); }
  KitFormLayouts(const KitFormLayouts&) = delete;
  KitFormLayouts& operator=(const KitFormLayouts&) = delete;

  rtl::ClassRegistry registry;
  vcl::LayoutLibrary library;
};

}  // namespace controls::testing
