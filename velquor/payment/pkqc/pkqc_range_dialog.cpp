/*
 * Asks for a first and a last month and hands them back as "yyyy-mm" texts. Showing the form fills
 * in the defaults, and the OK button closes it only when both ends are present and in order. The
 * caller therefore gets a checked range or nothing.
 */
#include "velquor/payment/pkqc/pkqc_range_dialog.h"

#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmDwdpkqcRng_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "vcl/kernel/application.h"
#include "velquor/core/form_classes.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

TfrmDwdpkqcRng::TfrmDwdpkqcRng(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmDwdpkqcRng(*this);
}

const vcl::TComponentClass& TfrmDwdpkqcRng::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmDwdpkqcRng>("TfrmDwdpkqcRng", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmDwdpkqcRng::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmDwdpkqcRng::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  const rtl::TDateTime today = rtl::Now();
  for (controls::TjwQuillonDateEdit* edit : {dtFkssqQ, dtFkssqZ}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  // IncMonth carries over the year: in January 2024 the range starts at 2023-12.
  dtFkssqQ->SetText(rtl::FormatDateTime("yyyy-mm", rtl::IncMonth(today, -1)));
  dtFkssqZ->SetText(rtl::FormatDateTime("yyyy-mm", today));
}

void TfrmDwdpkqcRng::btnEnterClick(vcl::TObject*) {
  const std::string from = dtFkssqQ->Text();
  const std::string to = dtFkssqZ->Text();
  if (from.empty() || to.empty()) {
    common::GetIUIService()->ShowWarning("请选择费款所属期范围!", 0);
    return;
  }
  // Comparing as text is right because the month has two digits: "2023-12" sorts before "2024-01".
  // Equal months pass.
  if (to < from) {
    common::GetIUIService()->ShowInfo("费款所属期起不能大于费款所属期止。", 0);
    return;
  }
  SetModalResult(vcl::mrOk);
}

void TfrmDwdpkqcRng::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowDwdpkqcRng(std::string& from, std::string& to) {
  auto* dialog = vcl::Create<TfrmDwdpkqcRng>(vcl::Application);
  // The months are read before the form is freed; after a cancel, from and to keep the caller's
  // values.
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  if (ok) {
    from = dialog->dtFkssqQ->Text();
    to = dialog->dtFkssqZ->Text();
  }
  dialog->Free();
  return ok;
}

}  // namespace velquor
