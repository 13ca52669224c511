/*
 * Builds the form's class record once, on first request, and leaves the layout to the shared
 * Ostrane loader.
 */
#include "ostrane/identity/qrcode_login_form.h"

#include "ostrane/core/form_classes.h"

namespace ostrane {

const vcl::TComponentClass& TfrmQRCodeLogin::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmQRCodeLogin>("TfrmQRCodeLogin", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmQRCodeLogin::LoadLayout() { LoadOstraneLayout(*this); }

}  // namespace ostrane
