#pragma once
// The classes Velquor's layouts are read with: the standard ones, the control kit's (this plug-in's own
// copies) and the grids. Kept by the plug-in, so that nothing of it outlives an unload in a process-wide
// registry; the host's own layout binding knows none of the kit's classes.

#include "rtl/class_registry.h"

namespace vcl {
class TComponent;
}

namespace velquor {

const rtl::ClassRegistry& FormClasses();
// Applies the layout stored for the component's class (or its nearest ancestor's), read with FormClasses().
void LoadVelquorLayout(vcl::TComponent& root);

}  // namespace velquor
