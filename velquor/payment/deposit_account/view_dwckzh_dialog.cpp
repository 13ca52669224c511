/*
 * Shows a single account record in a modal dialog and reports whether it was closed with OK.
 * ShowViewDwckzh stores the JSON first; FormShow then reads it, turns codes into names through the
 * service and text helpers, and passes each result to labelCaption. That method decides whether
 * the text fits or must be cut, so captions set elsewhere would bypass the width check.
 */
#include "velquor/payment/deposit_account/view_dwckzh_dialog.h"

#include "common/intf/yhxx_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmViewDwckzh_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/bitmap.h"
#include "velquor/core/form_classes.h"
#include "velquor/payment/deposit_account/deposit_account_dialogs.h"
#include "velquor/payment/deposit_account/deposit_account_fields.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

// Takes the lookup as a member pointer because the four name queries share one signature. The name
// starts empty, so a lookup that writes nothing yields a blank label.
std::string BankName(void (common::IYhxxServiceIntf::*lookup)(const std::string&, std::string&),
                     const std::string& code) {
  std::string name;
  ((*common::GetIYhxxServiceIntf()).*lookup)(code, name);
  return name;
}

// The text without its last UTF-8 character.
std::string DropLastCharacter(const std::string& text) {
  // Steps back over continuation bytes (10xxxxxx) and then drops the lead byte too, so no half
  // character remains. "A中" is 4 bytes: end goes from 4 to 2, and substr(0, 1) leaves "A". Empty
  // text stays empty.
  size_t end = text.size();
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}

}  // namespace

TfrmViewDwckzh::TfrmViewDwckzh(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmViewDwckzh(*this);
}

const vcl::TComponentClass& TfrmViewDwckzh::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmViewDwckzh>("TfrmViewDwckzh", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmViewDwckzh::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmViewDwckzh::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  const nlohmann::json& a = account_;
  labelCaption(*lblZhmc, rtl::JsonMemberText(a, "zhmc"));
  labelCaption(*lblYhzh, rtl::JsonMemberText(a, "yhzh"));
  labelCaption(*lblYhhb, BankName(&common::IYhxxServiceIntf::GetYhhbMc, rtl::JsonMemberText(a, "yhhbDm")));
  labelCaption(*lblYhyywd, BankName(&common::IYhxxServiceIntf::GetYhyywdMc, rtl::JsonMemberText(a, "yhyywdDm")));
  labelCaption(*lblXzqh, BankName(&common::IYhxxServiceIntf::GetXzqhMc, rtl::JsonMemberText(a, "xzqhszDm")));
  labelCaption(*lblBz, BankName(&common::IYhxxServiceIntf::GetHbMc, rtl::JsonMemberText(a, "hbszDm")));
  // Copy counts from 1, so this keeps the date part: "2021-03-05 00:00:00" becomes "2021-03-05".
  labelCaption(*lblKhrq, rtl::Copy(rtl::JsonMemberText(a, "khrq"), 1, 10));
  labelCaption(*lblYhkhdjzh, rtl::JsonMemberText(a, "yhkhdjzh"));
  labelCaption(*lblYxq, AccountValidityText(a));
  labelCaption(*lblZhxz, AccountKindName(rtl::JsonMemberText(a, "yhzhxzDm")));
  labelCaption(*lblSxjfzhbz, AccountFlagText(a, "sxjfzhbz"));
  labelCaption(*lblTfzhbz, AccountFlagText(a, "tfzhbz"));
  labelCaption(*lblSbjbjg, AgencyName(rtl::JsonMemberText(a, "sbjbjg")));
  labelCaption(*lblSbbm, rtl::JsonMemberText(a, "sbbm"));
}

void TfrmViewDwckzh::labelCaption(vcl::TLabel& label, const std::string& text) {
  try {
    // The bitmap only lends its canvas for measuring. It must take the label's own font first, or
    // the widths would not match what is drawn.
    vcl::TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(label.Font());
    if (measure.Canvas().TextWidth(text) <= kTextWidth) {
      label.SetCaption(text);
      return;
    }
    label.SetHint(text);
    label.SetShowHint(true);
    std::string shown = text;
    while (!shown.empty() && measure.Canvas().TextWidth(shown) > kTextWidth) shown = DropLastCharacter(shown);
    label.SetCaption(shown + "...");
  } catch (const std::exception& e) {
    // A failure is logged here, so one bad label does not stop FormShow from filling the rest.
    common::LogError(std::string("[labelCaption]") + e.what());
  }
}

void TfrmViewDwckzh::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

bool ShowViewDwckzh(const nlohmann::json& account) {
  auto* dialog = vcl::Create<TfrmViewDwckzh>(nullptr);
  // Must precede ShowModal, because FormShow reads account_ to fill the labels.
  dialog->SetAccount(account);
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return ok;
}

}  // namespace velquor
