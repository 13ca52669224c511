/*
 * Gathers the refund account, reasons and handler for a batch of applications and submits them.
 * FormShow fills the boxes from request_, with the bank part hidden when there are no accounts to
 * choose. Choosing a bank refills the account list, which in turn updates the account holder's
 * name. On OK the boxes are read once into a RefundHandlerChoice, checked, confirmed by the user
 * and submitted, and the result is kept in outcome_. A null attachments_ means that none were
 * picked.
 */
#include "velquor/refund/xztfzh_dialog.h"

#include <set>

#include "common/dictionary_tables.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmXztfzh_bind.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/text_layout.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/refund/fbzlsc_dialog.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_combo.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_viewer_rules.h"
#include "velquor/widgets/round_rect_drawing.h"

namespace velquor {

namespace {

constexpr vcl::TColor kReasonFrameColor = 15262947;
constexpr int kReasonFrameCorner = 4;

// The getter fills the table, so one helper serves any dictionary; if the table stays null the
// name is empty.
std::string DictName(void (*getter)(common::DictTable&), const std::string& code) {
  common::DictTable table;
  getter(table);
  std::string name;
  if (table) table->GetName(code, name);
  return name;
}

}  // namespace

TfrmXztfzh::TfrmXztfzh(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmXztfzh(*this);
}

const vcl::TComponentClass& TfrmXztfzh::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmXztfzh>("TfrmXztfzh", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmXztfzh::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmXztfzh::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Amounts are summed as decimal texts, starting from "0", which is also the total when
  // applications isn't an array.
  std::string total = "0";
  if (request_.applications.is_array()) {
    for (const auto& application : request_.applications) {
      total = AddRefundAmounts(total, RefundPathText(application, "jbxxqForm.bcsqtfeHj"));
    }
  }
  lblTfjehj->SetCaption(RefundAmountShown(total));
  if (WithAccounts()) FillBanks();
  else UseApplicationLayout();
  // Must come before PrefillHandler, which looks for the last handler's ID type in the list filled
  // here.
  FillReasons();
  PrefillHandler();
  std::string workflow;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_GZLTF", "", workflow);
  // Kept in a field because Choice and btnOKClick need the decision again after the button has
  // been set up.
  attachmentButton_ = AttachmentButtonVisible(workflow, request_.attachments);
  btnFbzlsc->SetVisible(attachmentButton_);
}

void TfrmXztfzh::btnFbzlscClick(vcl::TObject*) {
  // The editor works on a copy, so leaving it without accepting keeps the earlier attachments.
  nlohmann::json chosen = attachments_;
  if (EditFbzl(chosen, request_.attachments)) attachments_ = std::move(chosen);
}

void TfrmXztfzh::UseApplicationLayout() {
  pnlBank->SetVisible(false);
  // The form shrinks by the height of the hidden bank panel, so no gap is left.
  SetClientHeight(ClientHeight() - pnlBank->Height());
  SetCaption("申请信息填写");
  lblSysTitle->SetCaption("申请信息填写");
  lblSection->SetCaption("申请信息");
  lblJehjTitle->SetCaption("退（抵）费金额合计：");
  lblTfyy->SetCaption("退（抵）费原因：");
  lblSqly->SetCaption("退（抵）费申请理由：");
  lblXxly->SetCaption("退（抵）费申请详细理由：");
  // The right-aligned captions grew leftwards: their stars step past "（抵）" and 8 pixels more.
  const int shift = vcl::MeasureText(lblTfyy->Font(), "（抵）").cx + 8;
  for (vcl::TLabel* star : {lblTfyyStar, lblSqlyStar}) star->SetLeft(star->Left() - shift);
}

void TfrmXztfzh::pnl_tflyPaint(vcl::TObject*) {
  // The frame is drawn on the panel around the memo, so it has to be redrawn whenever the panel
  // paints.
  OutlineAround(pnl_tfly->Canvas(), mmoXxly->BoundsRect(), 2, kReasonFrameColor, kReasonFrameCorner);
}

void TfrmXztfzh::FillBanks() {
  std::vector<ComboEntry> banks;
  std::set<std::string> seen;
  for (const auto& account : request_.accounts) {
    const std::string code = RefundPathText(account, "yhhbDm");
    // A bank with several accounts is listed once, in order of first appearance: codes A, B, A
    // give A, B.
    if (seen.insert(code).second) banks.push_back({DictName(common::GetDictYhhb, code), code});
  }
  FillCombo(*cbbYhhb, banks, true);
  cbbYhhbChange(nullptr);
}

// Each entry's code is the account's index in request_.accounts, not its number, because the shown
// text is masked. With banks A, B, A and A chosen, the codes are "0" and "2". No chosen bank lists
// all accounts.
void TfrmXztfzh::cbbYhhbChange(vcl::TObject*) {
  const std::string bank = Chosen(*cbbYhhb);
  std::vector<ComboEntry> accounts;
  // WithAccounts() is tested before size(), so without accounts the list is simply empty.
  for (size_t i = 0; WithAccounts() && i < request_.accounts.size(); ++i) {
    const nlohmann::json& account = request_.accounts[i];
    if (bank.empty() || RefundPathText(account, "yhhbDm") == bank) {
      accounts.push_back({MaskRefundAccount(RefundPathText(account, "yhzh")), std::to_string(i)});
    }
  }
  FillCombo(*cbbYhzh, accounts, accounts.size() > 1);
  cbbYhzhChange(nullptr);
}

void TfrmXztfzh::cbbYhzhChange(vcl::TObject*) {
  const std::string index = Chosen(*cbbYhzh);
  // The 0 is just a filler: with an empty index the next line doesn't read the accounts.
  const size_t at = index.empty() ? 0 : std::stoul(index);
  lblZhmc->SetCaption(index.empty() || !WithAccounts() ? "" : RefundPathText(request_.accounts[at], "zhmc"));
}

void TfrmXztfzh::FillReasons() {
  FillCombo(*cbbTfyy, Entries(request_.refundReasons, "tdsfyylx_mc", "tdsfyylx_dm"), true);
  FillCombo(*cbbSqly, Entries(request_.applicationReasons, "sqly", "tfsqly_dm"), true);
  FillCombo(*cbbZjlx, IdTypeEntries(), true);
}

void TfrmXztfzh::PrefillHandler() {
  std::string name;
  std::string idType;
  std::string idNumber;
  std::string phone;
  // With no stored handler the boxes stay as they are.
  if (!GetIDwtfglDAOIntf()->GetLastHandler(name, idType, idNumber, phone)) return;
  edtBlrxm->SetText(name);
  edtZjhm->SetText(idNumber);
  edtLxdh->SetText(phone);
  const int index = cbbZjlx->RelateItems().IndexOf(idType);
  // An ID type that is no longer in the list falls back to the first entry.
  cbbZjlx->SetItemIndex(index >= 0 ? index : 0);
}

// A snapshot of all inputs, so the checks and the submission see the same values. Its account
// member is the index text from cbbYhhbChange, not an account number.
RefundHandlerChoice TfrmXztfzh::Choice() const {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  return {.withAccounts = WithAccounts(),
          .yhhbDm = Chosen(*cbbYhhb),
          .account = Chosen(*cbbYhzh),
          .tdsfyylxDm = Chosen(*cbbTfyy),
          .tdsfyylxMc = ChosenEntryText(*cbbTfyy),
          .tfsqlyDm = Chosen(*cbbSqly),
          .sqly = ChosenEntryText(*cbbSqly),
          .name = edtBlrxm->Text(),
          .zjlxDm = Chosen(*cbbZjlx),
          .zjhm = edtZjhm->Text(),
          .phone = edtLxdh->Text(),
          .detail = mmoXxly->Text(),
          .attachmentButton = attachmentButton_,
          .attachmentsPicked = !attachments_.is_null(),
          .area = area};
}

void TfrmXztfzh::btnPrevClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmXztfzh::btnOKClick(vcl::TObject*) {
  const RefundHandlerChoice choice = Choice();
  const RefundHandlerRefusal refusal = FirstHandlerRefusal(choice);
  // An empty text means that nothing was refused. Otherwise the refusal names the control to
  // focus, and the dialog stays open.
  if (!refusal.text.empty()) {
    common::GetIUIService()->ShowWarning(refusal.text, 0);
    if (auto* control = dynamic_cast<vcl::TWinControl*>(FindComponent(refusal.control))) {
      // SetFocus raises an error on a hidden or disabled control, hence the test.
      if (control->CanFocus()) control->SetFocus();
    }
    return;
  }
  const int count = request_.applications.is_array() ? static_cast<int>(request_.applications.size()) : 0;
  if (!common::GetIUIService()->AskYesNo(rtl::Format("本次共%d笔，是否确定发起退费申请？", {count}), 0)) return;
  // Turns the index text back into the full account record; without a chosen account the keys are
  // built from a null value.
  const nlohmann::json account = choice.withAccounts && !choice.account.empty()
                                     ? request_.accounts[std::stoul(choice.account)]
                                     : nlohmann::json();
  RefundSubmissionChoice submission;
  submission.formKeys = HandlerFormKeys(choice, account, ChosenEntryText(*cbbYhhb));
  // Attachment types are passed as pending only if the button was shown and nothing was picked;
  // otherwise this is null.
  submission.pendingAttachmentTypes =
      attachmentButton_ && attachments_.is_null() ? request_.attachments.value("glxxList", nlohmann::json())
                                                  : nlohmann::json();
  submission.attachments = attachments_;
  submission.area = choice.area;
  // Disabled during the submission, so a second click can't start another one. Both paths below
  // enable the form again.
  SetEnabled(false);
  try {
    outcome_ = SubmitRefundApplications(request_.applications, submission);
  } catch (...) {
    SetEnabled(true);
    // The dialog closes after an exception too, and outcome_ keeps its earlier value, so mrOk
    // alone says that a submission was tried, not that it succeeded.
    SetModalResult(vcl::mrOk);
    throw;
  }
  SetEnabled(true);
  SetModalResult(vcl::mrOk);
}

}  // namespace velquor
