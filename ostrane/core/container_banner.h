#pragma once
// The banner of the login, reset and registration containers: "Images\top_logo.png" of the plug-in's
// sub-application folder replaces the layout's picture when that file exists ("网络设置" opens
// common::OpenNetworkSettings).

namespace vcl {
class TImage;
}

namespace ostrane {

void LoadTopLogo(vcl::TImage* image);

}  // namespace ostrane
