/*
 * Gives the choice dialogs their shared layout loading and button handling: OK and cancel set the
 * modal result, which ends ShowModal.
 */
#include "ostrane/core/choice_dialog.h"

#include "controls/nuv_speed_button.h"
#include "forms/ChoiceDialog_bind.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"

namespace ostrane {

TChoiceDialog::TChoiceDialog(vcl::TComponent* owner) : dialogs::Tfrm_CustomDlgNew(owner) {
  forms::BindChoiceDialog(*this);
}

const vcl::TComponentClass& TChoiceDialog::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TChoiceDialog>("TChoiceDialog", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TChoiceDialog::LoadLayout() { LoadOstraneLayout(*this); }

// Confirms without any check; a dialog that must have a marked row first overrides this and sets
// mrOk itself.
void TChoiceDialog::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TChoiceDialog::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

}  // namespace ostrane
