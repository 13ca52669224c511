/*
 * Picks the class registry that form layouts are read with: the getter a plug-in has named, or
 * else a fallback made on first use. The choice is made anew on each load, so a getter named late
 * affects only the layouts loaded after it.
 */
#include "dialogs/plugin_layout.h"

#include "controls/grid_editors.h"
#include "controls/register_control_kit_classes.h"
#include "grid/register_grid_classes.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"

namespace dialogs {

namespace {

const rtl::ClassRegistry& (*namedClasses)() = nullptr;

}  // namespace

KitFormClasses::KitFormClasses() {
  vcl::RegisterStandardClasses(*this);
  controls::RegisterControlKitClasses(*this);
  grid::RegisterGridClasses(*this);
}

// The fallback registry is a static local, so this runs at unload and only if that registry was
// ever built.
KitFormClasses::~KitFormClasses() { controls::UnregisterKitGridEditors(); }

void SetPluginFormClasses(const rtl::ClassRegistry& (*classes)()) { namedClasses = classes; }

const rtl::ClassRegistry& PluginFormClasses() {
  if (namedClasses != nullptr) return namedClasses();
  static const KitFormClasses registry;  // held by value: it goes with the plug-in
  return registry;
}

void LoadPluginLayout(vcl::TComponent& root) {
  vcl::LoadComponentLayout(root, PluginFormClasses(), vcl::LayoutLibrary::Global());
}

}  // namespace dialogs
