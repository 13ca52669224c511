#pragma once
// The banner of the login, reset and registration containers: "Images\top_logo.png" of the plug-in's
// sub-application folder replaces the layout's picture when that file exists, and "网络设置" opens the
// host's network settings.

namespace vcl {
class TImage;
}

namespace ostrane {

void LoadTopLogo(vcl::TImage* image);
// The host's network-settings dialog, then its wait hint hidden.
void OpenNetworkSettings();

}  // namespace ostrane
