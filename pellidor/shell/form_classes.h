#pragma once
// The classes Pellidor's layouts are read with: the standard ones, the control kit's (this plug-in's own
// copies) and the grids. Kept by the plug-in, so that nothing of it outlives an unload in a process-wide
// registry.

#include "rtl/class_registry.h"

namespace vcl {
class TComponent;
}

namespace pellidor {

const rtl::ClassRegistry& FormClasses();
// Applies the layout stored for the component's class (or its nearest ancestor's), read with FormClasses().
void LoadPellidorLayout(vcl::TComponent& root);

}  // namespace pellidor
