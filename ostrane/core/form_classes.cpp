#include "ostrane/core/form_classes.h"

#include "dialogs/plugin_layout.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/progress_frame.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"

namespace ostrane {

namespace {

// Held by value, so it goes with the plug-in when the host unloads it. Made at the first form, after the
// root has filed the features' forms.
struct OstraneFormClasses : dialogs::KitFormClasses {
  OstraneFormClasses() {
    Register(TfrmProgress::StaticClass());
    for (const vcl::TComponentClass* cls : Links().formClasses) Register(*cls);
  }
};

// The module forms and the shared dialogs read their layouts with Ostrane's registry too.
[[maybe_unused]] const bool kNamedForSharedForms = (dialogs::SetPluginFormClasses(&FormClasses), true);

}  // namespace

const rtl::ClassRegistry& FormClasses() {
  static const OstraneFormClasses registry;
  return registry;
}

void LoadOstraneLayout(vcl::TComponent& root) {
  vcl::LoadComponentLayout(root, FormClasses(), vcl::LayoutLibrary::Global());
}

}  // namespace ostrane
