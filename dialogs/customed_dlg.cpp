/*
 * Gives the base dialog a drop shadow that lives as long as the dialog. FormCreate makes the
 * shadow, FormShow displays it, and FormDestroy frees it and clears the pointer that FormShow
 * tests.
 */
#include "dialogs/customed_dlg.h"

#include "controls/form_shadow.h"
#include "forms/frm_CustomedDlg_bind.h"
#include "vcl/kernel/application.h"

namespace dialogs {

Tfrm_CustomedDlg::Tfrm_CustomedDlg(vcl::TComponent* owner) : Tfrm_DlgBase(owner) {
  forms::Bindfrm_CustomedDlg(*this);
}

const vcl::TComponentClass& Tfrm_CustomedDlg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_CustomedDlg>("Tfrm_CustomedDlg", &Tfrm_DlgBase::StaticClass());
  return cls;
}

void Tfrm_CustomedDlg::FormCreate(vcl::TObject* sender) {
  Tfrm_DlgBase::FormCreate(sender);
  FShownModal = false;
  shadow_ = vcl::Create<controls::TFormShadow>(this);
  shadow_->SetForm(this);
}

vcl::TModalResult Tfrm_CustomedDlg::ShowModal() {
  // Set before the inherited call, because FormShow runs inside that call and reads the flag to
  // decide whether the shadow gets an owner window.
  FShownModal = true;
  return Tfrm_DlgBase::ShowModal();
}

void Tfrm_CustomedDlg::FormShow(vcl::TObject*) {
  if (shadow_ == nullptr) return;
  shadow_->SetShadowVisible(true);
  if (FShownModal && vcl::Application->MainForm() != nullptr) {
    shadow_->SetOwnerWindow(vcl::Application->MainForm()->Handle());
  }
}

void Tfrm_CustomedDlg::FormDestroy(vcl::TObject*) {
  if (shadow_ != nullptr) shadow_->Free();
  shadow_ = nullptr;
}

}  // namespace dialogs
