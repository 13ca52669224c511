/*
 * Paints the success picture when the dialog is shown and turns its two buttons into modal
 * results. ShowTfsqSuccess32 runs the whole cycle: create, set the text, show, and reduce the
 * result to a bool. The text has to be set before ShowModal, which returns once the dialog is
 * closed.
 */
#include "velquor/refund/tfsq_success32_dialog.h"

#include <memory>

#include "controls/nuv_speed_button.h"
#include "forms/FrmTfsqSuccess32_bind.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/widgets/tick_disc.h"

namespace velquor {

namespace {

constexpr int kSuccessPictureSize = 48;
constexpr uint32_t kSuccessArgb = 0xFF52C41A;

}  // namespace

TFrmTfsqSuccess32::TFrmTfsqSuccess32(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmTfsqSuccess32(*this);
}

const vcl::TComponentClass& TFrmTfsqSuccess32::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmTfsqSuccess32>("TFrmTfsqSuccess32", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmTfsqSuccess32::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmTfsqSuccess32::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  DrawTickDisc(*imgSuccess, kSuccessPictureSize, kSuccessArgb);
}

void TFrmTfsqSuccess32::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmTfsqSuccess32::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowTfsqSuccess32(const std::string& text) {
  // Created without an owner, so the unique_ptr is what frees the dialog, also when SetCaption or
  // ShowModal throws.
  std::unique_ptr<TFrmTfsqSuccess32, vcl::Freer> dialog(vcl::Create<TFrmTfsqSuccess32>(nullptr));
  dialog->lblText->SetCaption(text);
  return dialog->ShowModal() == vcl::mrOk;
}

}  // namespace velquor
