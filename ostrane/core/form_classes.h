#pragma once
// The classes Ostrane's layouts are read with: the standard ones, the control kit's (this plug-in's own
// copies) and Ostrane's forms and frames. Kept by the plug-in, so that nothing of it outlives an unload
// in a process-wide registry.

#include "rtl/class_registry.h"

namespace vcl {
class TComponent;
}

namespace ostrane {

const rtl::ClassRegistry& FormClasses();
// Applies the layout stored for the component's class, read with FormClasses().
void LoadOstraneLayout(vcl::TComponent& root);

}  // namespace ostrane
