#pragma once
// The banner picture of the login, reset and registration containers: "Images\top_logo.png" of the
// plug-in's sub-application folder replaces the layout's picture when that file exists.

namespace vcl {
class TImage;
}

namespace ostrane {

void LoadTopLogo(vcl::TImage* image);

}  // namespace ostrane
