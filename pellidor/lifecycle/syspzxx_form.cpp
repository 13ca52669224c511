/*
 * Builds and runs the dialog for a refused system configuration. The constructor binds the form's
 * members, and the click handlers either end the modal loop or leave it running while the network
 * settings open.
 */
#include "pellidor/lifecycle/syspzxx_form.h"

#include <memory>

#include "common/network_settings.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmSyspzxx_bind.h"
#include "pellidor/shell/form_classes.h"
#include "vcl/controls/label.h"
#include "win/messages.h"
#include "win/window.h"

namespace pellidor {

TfrmSyspzxx::TfrmSyspzxx(vcl::TComponent* owner) : controls::TfrmBaseEx(owner) {
  forms::BindfrmSyspzxx(*this);
}

const vcl::TComponentClass& TfrmSyspzxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSyspzxx>("TfrmSyspzxx", &controls::TfrmBaseEx::StaticClass());
  return cls;
}

void TfrmSyspzxx::LoadLayout() { LoadPellidorLayout(*this); }

void TfrmSyspzxx::CreateParams(vcl::TCreateParams& params) {
  // The base class fills the parameters first, so that the changes below are not overwritten; its
  // other extended styles are kept.
  controls::TfrmBaseEx::CreateParams(params);
  params.WndParent = 0;
  params.ExStyle |= win::WS_EX_TOOLWINDOW;
}

void TfrmSyspzxx::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TfrmSyspzxx::lblNetInfoClick(vcl::TObject*) {
  // No modal result is set here, so the dialog stays open behind the settings.
  SendToBack();
  common::OpenNetworkSettings();
}

void ShowSystemConfigFailure() {
  // The owning pointer frees the form even when ShowModal raises.
  std::unique_ptr<TfrmSyspzxx, vcl::Freer> form(vcl::Create<TfrmSyspzxx>(nullptr));
  form->ShowModal();
}

}  // namespace pellidor
