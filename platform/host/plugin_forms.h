#pragma once
// The forms a plug-in left alive (a dialog whose modal loop an exception cut short, say) must go before
// its library does: their windows and timers call into its code, and any message loop that runs later
// (a channel's exit call pumping while the last plug-in unloads) would jump into unmapped memory.

#include "host/plugin_library.h"

namespace host {

// Frees every form whose code the library holds, unless its owner's code is there too (it goes with that
// owner); a form a host window owns goes as well, since its owner would call its destructor after the unload.
void FreeFormsOf(const PluginLibrary& library);

}  // namespace host
