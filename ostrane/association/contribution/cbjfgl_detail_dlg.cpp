/*
 * Shows one record in a form of edits that are found by component name. A subclass's FormShow runs
 * the base one first and then hands each value to SetField, while the close button is centred
 * again on show and on resize.
 */
#include "ostrane/association/contribution/cbjfgl_detail_dlg.h"

#include "controls/nuv_speed_button.h"
#include "forms/CbjfglDetailDlg_bind.h"
#include "ostrane/core/form_classes.h"
#include "vcl/controls/edit.h"

namespace ostrane {

TCbjfglDetailDlg::TCbjfglDetailDlg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindCbjfglDetailDlg(*this);
}

const vcl::TComponentClass& TCbjfglDetailDlg::StaticClass() {
  static const vcl::TComponentClass cls("TCbjfglDetailDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TCbjfglDetailDlg::LoadLayout() { LoadOstraneLayout(*this); }

void TCbjfglDetailDlg::Resize() {
  Tfrm_CustomedDlg::Resize();
  CentreButton();
}

void TCbjfglDetailDlg::FormShow(vcl::TObject* sender) {
  Tfrm_CustomedDlg::FormShow(sender);
  CentreButton();
}

void TCbjfglDetailDlg::CentreButton() {
  // Nothing is moved while the button is unbound or has no parent; otherwise a parent 900 wide and
  // a button 100 wide give a left of 400.
  if (btnClose == nullptr || btnClose->Parent() == nullptr) return;
  btnClose->SetLeft((btnClose->Parent()->ClientWidth() - btnClose->Width()) / 2);
}

void TCbjfglDetailDlg::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TCbjfglDetailDlg::SetField(const std::string& editName, const std::string& text) {
  auto* edit = dynamic_cast<vcl::TEdit*>(FindComponent(editName));
  // An unknown name or a component that is not a TEdit is skipped silently, so an edit renamed in
  // the layout simply stays unfilled.
  if (edit == nullptr) return;
  edit->SetText(text);
  edit->SetHint(text);
  edit->SetShowHint(true);
}

std::string TCbjfglDetailDlg::FieldText(const std::string& editName) const {
  auto* edit = dynamic_cast<vcl::TEdit*>(FindComponent(editName));
  return edit != nullptr ? edit->Text() : std::string();
}

}  // namespace ostrane
