#pragma once
// The host's network-settings dialog. The host may leave its own wait hint up behind that dialog, so the
// hint is taken down after it; no other code hides a hint that it did not show.

namespace common {

void OpenNetworkSettings();

}  // namespace common
