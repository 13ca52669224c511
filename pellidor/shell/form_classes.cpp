#include "pellidor/shell/form_classes.h"

#include "dialogs/plugin_layout.h"
#include "pellidor/shell/feature_links.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"

namespace pellidor {

namespace {

// Held by value, so it goes with the plug-in when the host unloads it. Made at the first form, after the
// root has filed the features' forms.
struct PellidorFormClasses : dialogs::KitFormClasses {
  PellidorFormClasses() {
    for (const vcl::TComponentClass* cls : Links().formClasses) Register(*cls);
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
