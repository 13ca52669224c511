/*
 * Asks whether a deposit account should be deleted and lets the user pick a cancellation date.
 * ShowCancelDwckzh runs the dialog modally, the two buttons end it by setting the modal result,
 * and only a confirmed dialog has its date read, before it is freed.
 */
#include "velquor/payment/deposit_account/cancel_dwckzh_dialog.h"

#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_CancelDwckzh_bind.h"
#include "rtl/date_time_parse.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/payment/deposit_account/deposit_account_dialogs.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

Tfrm_CancelDwckzh::Tfrm_CancelDwckzh(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::Bindfrm_CancelDwckzh(*this);
}

const vcl::TComponentClass& Tfrm_CancelDwckzh::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_CancelDwckzh>("Tfrm_CancelDwckzh", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void Tfrm_CancelDwckzh::LoadLayout() { LoadVelquorLayout(*this); }

void Tfrm_CancelDwckzh::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  dtZxrq->SetText("");  // the placeholder until a date is picked
  dtZxrq->EditControl().SetEnabled(false);
  SetDateEditFont(*dtZxrq, "微软雅黑", 11, 3355443);
}

std::optional<rtl::TDateTime> Tfrm_CancelDwckzh::Cancelled() const {
  const std::string& text = dtZxrq->Text();
  rtl::TDateTime date = 0;
  // The display text is ruled out before parsing, so a placeholder is not taken for a date; text
  // that does not parse also counts as no date.
  if (text.empty() || text == dtZxrq->DisplayText() || !rtl::TryStrToDate(text, date)) return std::nullopt;
  return date;
}

void Tfrm_CancelDwckzh::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void Tfrm_CancelDwckzh::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowCancelDwckzh(std::optional<rtl::TDateTime>& cancelled) {
  auto* dialog = vcl::Create<Tfrm_CancelDwckzh>(nullptr);
  const bool confirmed = dialog->ShowModal() == vcl::mrOk;
  // Read while the dialog still exists; after a cancel the caller's earlier value is cleared.
  cancelled = confirmed ? dialog->Cancelled() : std::nullopt;
  dialog->Free();
  return confirmed;
}

}  // namespace velquor
