#pragma once
// The forms a plug-in left alive (a dialog whose modal loop an exception cut short, say) must go before
// its library does: their windows and timers call into its code, and any message loop that runs later
// (a channel's exit call pumping while the last plug-in unloads) would jump into unmapped memory.

#include "host/plugin_library.h"

namespace host {

// Frees every form without owner whose class the library holds; owned forms go with their owners.
void FreeFormsOf(const PluginLibrary& library);

}  // namespace host
