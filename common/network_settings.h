#pragma once
// The host's network-settings dialog. The host may leave its own wait hint up behind that dialog, so the
// hint is taken down after it, also when the dialog raises: the one hint the plug-ins hide without having
// shown it.

namespace common {

void OpenNetworkSettings();

}  // namespace common
