#pragma once
// Ostrane's own daily log beside the host program (common::TLogger), one for the process: made when the
// plug-in loads and freed when it unloads.

namespace common {
class TLogger;
}

namespace ostrane {

// Null when the log folder could not be made at load: the plug-in then keeps no log of its own.
common::TLogger* PluginLogger();

}  // namespace ostrane
