/*
 * Shows a notice that the user must tick before going on. The check box controls whether OK is
 * enabled, OK closes the form with mrOk, and Acknowledged turns that result into true. The form
 * loads its layout through a registry of its own.
 */
#include "ostrane/startup/frm_aqts.h"

#include <memory>

#include "controls/nuv_speed_button.h"
#include "controls/register_control_kit_classes.h"
#include "rtl/class_registry.h"
#include "vcl/application.h"
#include "vcl/check_box.h"
#include "vcl/label.h"
#include "vcl/layout_binding.h"
#include "vcl/layout_library.h"
#include "vcl/standard_classes.h"
#include "vcl/timer.h"

namespace ostrane {

namespace {

const rtl::ClassRegistry& FormClasses() {
  static const rtl::ClassRegistry* registry = [] {
    auto* classes = new rtl::ClassRegistry;
    vcl::RegisterStandardClasses(*classes);
    controls::RegisterControlKitClasses(*classes);
    classes->Register(TfrmAqts::StaticClass());
    return classes;
  }();
  return *registry;
}

}  // namespace

// The names must match those in the layout: loading it fills these members and finds the event
// handlers by them.
TfrmAqts::TfrmAqts(vcl::TComponent* owner) : TForm(owner) {
  BindMember("lblTitle", lblTitle);
  BindMember("lblNotice", lblNotice);
  BindMember("chkWyzx", chkWyzx);
  BindMember("btnOK", btnOK);
  BindMember("tmrInit", tmrInit);
  RegisterHandler("chkWyzxClick", &TfrmAqts::chkWyzxClick);
  RegisterHandler("btnOKClick", &TfrmAqts::btnOKClick);
  RegisterHandler("tmrInitTimer", &TfrmAqts::tmrInitTimer);
}

const vcl::TComponentClass& TfrmAqts::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmAqts>("TfrmAqts", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmAqts::LoadLayout() { vcl::LoadComponentLayout(*this, FormClasses(), vcl::LayoutLibrary::Global()); }

// Clearing the tick disables OK again.
void TfrmAqts::chkWyzxClick(vcl::TObject*) { btnOK->SetEnabled(chkWyzx->Checked()); }

void TfrmAqts::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

// Works once: the timer switches itself off first, then the form and its controls are redrawn at
// once instead of waiting for the next paint message.
void TfrmAqts::tmrInitTimer(vcl::TObject*) {
  tmrInit->SetEnabled(false);
  Repaint();
  lblTitle->Repaint();
  lblNotice->Repaint();
  chkWyzx->Repaint();
  btnOK->Repaint();
}

// Closing the form in any way other than OK gives false.
bool TfrmAqts::Acknowledged() {
  std::unique_ptr<TfrmAqts, vcl::Freer> form(vcl::Create<TfrmAqts>(vcl::Application));
  return form->ShowModal() == vcl::mrOk;
}

}  // namespace ostrane
