/*
 * Runs the security notice as a modal form: the tick box enables the button, the button sets the
 * modal result, and Acknowledged turns that result into a bool.
 */
#include "ostrane/bootstrap/aqts_form.h"

#include <memory>

#include "controls/nuv_speed_button.h"
#include "forms/frmAqts_bind.h"
#include "ostrane/core/form_classes.h"
#include "vcl/kernel/application.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"

namespace ostrane {

TfrmAqts::TfrmAqts(vcl::TComponent* owner) : TForm(owner) {
  forms::BindfrmAqts(*this);
}

const vcl::TComponentClass& TfrmAqts::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmAqts>("TfrmAqts", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmAqts::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmAqts::chkWyzxClick(vcl::TObject*) { btnOK->SetEnabled(chkWyzx->Checked()); }

void TfrmAqts::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TfrmAqts::tmrInitTimer(vcl::TObject*) {
  // Switched off first, so the timer does its work once. The form is then repainted before its
  // controls, which would otherwise be painted over.
  tmrInit->SetEnabled(false);
  Repaint();
  lblTitle->Repaint();
  lblNotice->Repaint();
  chkWyzx->Repaint();
  btnOK->Repaint();
}

bool TfrmAqts::Acknowledged() {
  // The smart pointer frees the form on each way out, also when ShowModal throws.
  std::unique_ptr<TfrmAqts, vcl::Freer> form(vcl::Create<TfrmAqts>(vcl::Application));
  return form->ShowModal() == vcl::mrOk;
}

}  // namespace ostrane
