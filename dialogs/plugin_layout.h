#pragma once
// The class registry this plug-in reads its layouts with. The library is linked into each plug-in, so each
// names its own registry (its form classes go with it when it is unloaded); forms of the shared units load
// their layouts through it.

#include "rtl/class_registry.h"

namespace vcl {
class TComponent;
}

namespace dialogs {

// The standard, kit and grid classes of this copy; a plug-in's registry adds its own forms. The kit's grid
// editors, registered with the grid library, are taken back with the registry.
struct KitFormClasses : rtl::ClassRegistry {
  KitFormClasses();
  ~KitFormClasses();
  KitFormClasses(const KitFormClasses&) = delete;
  KitFormClasses& operator=(const KitFormClasses&) = delete;
};

// Names the plug-in's registry, made on first use; before any form is made (at load).
void SetPluginFormClasses(const rtl::ClassRegistry& (*classes)());
// The named registry; without one, a registry of the standard, kit and grid classes of this copy.
const rtl::ClassRegistry& PluginFormClasses();
// Applies the layout stored for the component's class, read with PluginFormClasses().
void LoadPluginLayout(vcl::TComponent& root);

}  // namespace dialogs
