/*
 * Lets the user choose how to pay and then starts the payment or voucher issue from the OK button.
 * ShowJkfsXz copies the caller's data in, and FormShow builds the visible rows and fills their
 * combos. btnOkClick picks the action from the checked radio and the combo choice. The dialog
 * closes with OK only on a non-negative result, and the possibly updated data is copied back to
 * the caller. Both combos keep a prompt at index 0, so entry n stands for element n - 1 of its
 * list.
 */
#include "velquor/payment/jkfs_xz_dialog.h"

#include "common/amount_text.h"
#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmJkfsXz_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "velquor/core/area_values.h"
#include "velquor/core/bussiness_utils.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/payment/account_mask.h"
#include "velquor/payment/agreement_choices.h"
#include "velquor/payment/channel_icons.h"
#include "velquor/payment/input_yhzhzh_dialog.h"
#include "velquor/payment/set_default_sfxy_dialog.h"
#include "velquor/payment/label_row.h"
#include "velquor/payment/manual_account.h"
#include "velquor/core/payment_json.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

constexpr char kNoAgreementAtAll[] = "本单位还未签订税库银三方协议，不能使用该缴费方式";
constexpr char kNoAgreementForOffice[] = "该社保户未签订税库银三方协议，不能使用该缴费方式。";
// Ends in mid-sentence because lblSfxyHint2 is shown along with it, which SetSfxyUnavailable hides
// in the other cases.
constexpr char kAgreementLoadFailed[] = "三方协议获取失败，请点击 ";
constexpr char kAccountsOnlyTitle[] = "选择缴费账号";
constexpr char kOnlineVoucherHint[] = "支持多家银行在线缴纳社保费";
constexpr char kVoucherRowHints[] =
    "1.缴费前请确认账户余额充足再进行缴费，否则可能会造成部分险种缴费失败，影响社保权益兑付\r\n"
    "2.选择银行端凭证缴费方式，请选择存款账户账号信息作为凭证上的付款人银行账户信息，若无需填写付款人银行账户\r\n"
    "  信息可忽略选择，如需补充账户账号信息请点击【人工录入账户账号信息】按钮。";

bool FunctionAvailable(const char* code) { return TBussinessUtils::IsFunctionEnabled(code); }

std::string BankCategoryName(const std::string& code) {
  common::DictTable table;
  common::GetDictYhhb(table);
  std::string name;
  // Without a dictionary table the name stays empty instead of failing.
  if (table) table->GetName(code, name);
  return name;
}

std::string ReadDefaultSfxy() {
  std::string uuid;
  // The setting is looked up under the current djxh, so each one has its own default agreement.
  common::GetIBaseFuncs()->ReadSetting(AppSettingsFile(), "default_sfxy", common::GetIKjywrInfo()->GetDjxh(), "",
                                       uuid);
  return uuid;
}

// The manual account takes the first place of the accounts: it replaces an earlier manual one.
void PlaceManualAccount(nlohmann::json& accounts, const nlohmann::json& manual) {
  // Null leaves the list as it is. Otherwise [A, B] becomes [M, A, B], and a later manual account
  // M2 gives [M2, A, B], so refilling the combo never piles up manual entries.
  if (manual.is_null()) return;
  if (accounts.empty()) accounts.push_back(manual);
  else if (MemberFlag(accounts[0], "isManual")) accounts[0] = manual;
  else accounts.insert(accounts.begin(), manual);
}

}  // namespace

TFrmJkfsXz::TFrmJkfsXz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmJkfsXz(*this);
}

const vcl::TComponentClass& TFrmJkfsXz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmJkfsXz>("TFrmJkfsXz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmJkfsXz::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmJkfsXz::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // The starting result is what the caller receives when the dialog is cancelled before any
  // payment attempt.
  result_ = kPayDeclined;
  onlineVoucherPay_ = rtl::SameText(AreaDifferValue("sdmsylzf"), "Y");
  reprint_ = false;
  zynjMode_ = CurrentAreaCode() == "42" && AnnuityOptionOn();
  LoadChannelIcon(imgSfxy->Picture(), kChannelAgreement);
  LoadChannelIcon(imgYlzf->Picture(), kChannelUnionPay);
  LoadChannelIcon(imgYhdpzjk->Picture(), kChannelVoucher);
}

void TFrmJkfsXz::SetPayment(nlohmann::json items, nlohmann::json sfxys, nlohmann::json ckzhs) {
  // The dialog works on its own copies. This must run before ShowModal, because FormShow fills the
  // combos from them.
  items_ = std::move(items);
  sfxys_ = std::move(sfxys);
  ckzhs_ = std::move(ckzhs);
}

void TFrmJkfsXz::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  InitJkfsPanels();
}

void TFrmJkfsXz::InitJkfsPanels() {
  if (CurrentAreaCode() == "13") {
    lblHint_Yhdjkpz->SetVisible(false);
    lblYhdpzjkCaption->SetTop(38);
    imgYhdpzjk->SetTop(32);  // the icon stays centred on its caption
    cbbCkzhzh->SetTop(35);
    lblInputYhzh->SetTop(39);
  }
  if (onlineVoucherPay_) lblHint_Yhdjkpz->SetCaption(kOnlineVoucherHint);
  pnlSfxy->SetVisible(FunctionAvailable(kPaymentRecordsFunction));
  pnlYlzf->SetVisible(false);
  pnlYhdpzjk->SetVisible(FunctionAvailable(kVoucherRecordsFunction));
  int height = 0;
  // Adds up visible rows only, so the SetVisible calls above must come first. With two visible
  // rows of 40 and 60 the panel becomes 100 high; a hidden row adds nothing.
  for (auto* row : {pnlSfxy, pnlYlzf, pnlYhdpzjk}) {
    if (row->Visible()) height += row->Height();
  }
  pnlJkfs->SetHeight(height);
  if (pnlSfxy->Visible()) FillSfxyCombo();
  if (pnlYhdpzjk->Visible()) {
    // The panel's Tag carries the top position to use when the voucher row is shown.
    pnlJkfs->SetTop(static_cast<int>(pnlJkfs->Tag()));
    lblWxts->SetCaption(kVoucherRowHints);
    FillCkzhCombo(0);
  }
}

void TFrmJkfsXz::SetSfxyUnavailable(const std::string& text) {
  pnlGetSfxy->SetVisible(true);
  lblGetSfxy->SetVisible(true);
  lblSfxyHint2->SetVisible(false);
  lblSfxyHint1->SetCaption(text);
  // Unchecked as well as disabled, so btnOkClick cannot take the agreement branch while no
  // agreement is usable.
  rbSfxy->SetChecked(false);
  rbSfxy->SetEnabled(false);
  lblDefaultSfxy->SetEnabled(false);
}

void TFrmJkfsXz::FillSfxyCombo() {
  cbbSfxy->Items().Clear();
  // Null and empty mean different things: null is a failed load and offers a retry, while an empty
  // list means the payer has no agreement at all.
  if (sfxys_.is_null()) {
    SetSfxyUnavailable(kAgreementLoadFailed);
    lblSfxyHint2->SetVisible(true);
    return;
  }
  if (sfxys_.empty()) {
    SetSfxyUnavailable(kNoAgreementAtAll);
    return;
  }
  // With two or more groups no single agreement is picked. Hiding the combo is also the signal by
  // which btnOkClick chooses PayPerGroup.
  if (items_.size() >= 2) {
    cbbSfxy->SetVisible(false);
    return;
  }
  // items_ must hold at least one group here, as at(0) throws on an empty array. The group's hsjg
  // and isZynj narrow the agreements on offer.
  const nlohmann::json& group = items_.at(0);
  sfxyChoices_ = OfferedAgreements(sfxys_, rtl::JsonMemberText(group, "hsjg"), MemberFlag(group, "isZynj"), AnnuityOptionOn());
  if (sfxyChoices_.empty()) {
    SetSfxyUnavailable(kNoAgreementForOffice);
    return;
  }
  // Sort before adding entries; the combo position is later used as an index into sfxyChoices_.
  if (CurrentAreaCode() == "31") SortAgreementsByPkbz(sfxyChoices_);
  rbSfxy->SetEnabled(true);
  pnlGetSfxy->SetVisible(false);
  cbbSfxy->Items().Add(kChooseAgreementPrompt);
  for (const auto& choice : sfxyChoices_) {
    cbbSfxy->Items().Add(AccountEntryText(rtl::JsonMemberText(choice, "yhyywdMc"), rtl::JsonMemberText(choice, "jkzh")));
  }
  cbbSfxy->SetItemIndex(0);
  AdjustComboDropWidth(*cbbSfxy);
  lblDefaultSfxy->SetEnabled(true);
  // Called directly so that the hint and the agreement number label match the reset selection.
  cbbSfxyChange(cbbSfxy);
}

void TFrmJkfsXz::FillCkzhCombo(int defaultIndex) {
  cbbCkzhzh->Items().Clear();
  cbbCkzhzh->Items().Add("请选择");
  // PlaceManualAccount inserts and indexes, which needs an array, so null or any other type is
  // replaced first.
  if (!ckzhs_.is_array()) ckzhs_ = nlohmann::json::array();
  PlaceManualAccount(ckzhs_, LoadManualAccount());
  const std::string lastUsed = LoadLastUseYhzh();
  int remembered = -1;
  for (size_t i = 0; i < ckzhs_.size(); ++i) {
    nlohmann::json& account = ckzhs_[i];
    // A manual account carries its bank name as typed; the others get theirs from the bank code.
    // The name is written into ckzhs_ and so reaches the caller too.
    if (!MemberFlag(account, "isManual")) account["yhhbMc"] = BankCategoryName(rtl::JsonMemberText(account, "yhhbDm"));
    cbbCkzhzh->Items().Add(AccountEntryText(rtl::JsonMemberText(account, "yhhbMc"), rtl::JsonMemberText(account, "yhzh")));
    if (!lastUsed.empty() && rtl::SameText(rtl::JsonMemberText(account, "yhzh"), lastUsed)) remembered = static_cast<int>(i);
  }
  // A last-used account takes precedence over defaultIndex. A match at ckzhs_[2] selects entry 3,
  // after the prompt; if several match, the last one wins.
  const int wanted = remembered >= 0 ? remembered + 1 : defaultIndex;
  // Falls back to the prompt when the entry does not exist, for example index 1 with no accounts,
  // where Count is 1.
  cbbCkzhzh->SetItemIndex(wanted < cbbCkzhzh->Items().Count() ? wanted : 0);
  AdjustComboDropWidth(*cbbCkzhzh);
  cbbCkzhzh->SetHint(cbbCkzhzh->Text());
}

void TFrmJkfsXz::CheckRow(controls::TNuvRadioButton* radio) {
  // A click on a row whose radio is disabled does nothing, so an unavailable channel cannot be
  // chosen that way.
  if (radio->Enabled()) radio->SetChecked(true);
}

void TFrmJkfsXz::rbSfxyClick(vcl::TObject* sender) {
  // Exclusivity is kept by hand: the radio that raised the click stays checked and the other two
  // are cleared.
  for (auto* radio : {rbSfxy, rbYlzf, rbJkpzdy}) {
    if (radio != sender) radio->SetChecked(false);
  }
  btnOk->SetEnabled(true);
}

void TFrmJkfsXz::pnlSfxyClick(vcl::TObject*) { CheckRow(rbSfxy); }
void TFrmJkfsXz::pnlYlzfClick(vcl::TObject*) { CheckRow(rbYlzf); }
void TFrmJkfsXz::pnlYhdpzjkClick(vcl::TObject*) { CheckRow(rbJkpzdy); }

void TFrmJkfsXz::cbbSfxyChange(vcl::TObject*) {
  cbbSfxy->SetHint(cbbSfxy->Text());
  const int index = cbbSfxy->ItemIndex();
  lblSfxyh->SetVisible(index > 0);
  if (index > 0) lblSfxyh->SetCaption("三方协议号：" + rtl::JsonMemberText(sfxyChoices_[index - 1], "sfxyh"));
}

void TFrmJkfsXz::cbbCkzhzhChange(vcl::TObject*) { cbbCkzhzh->SetHint(cbbCkzhzh->Text()); }

void TFrmJkfsXz::lblGetSfxyClick(vcl::TObject*) {
  auto manager = common::GetIPaymentMgr();
  bool loaded = false;
  {
    common::TWaitHint hint("三方协议获取中");
    // Loads into a copy, so a failed attempt leaves sfxys_ unchanged, and null still means "load
    // failed" when the combo is refilled. The inner block also ends the wait hint before a message
    // appears.
    nlohmann::json agreements = sfxys_.is_array() ? sfxys_ : nlohmann::json::array();
    loaded = manager->LoadSfxyList(agreements, nullptr, 0);
    if (loaded) sfxys_ = std::move(agreements);
  }
  if (loaded) {
    common::GetIUIService()->ShowInfo("获取成功。", 0);
  } else {
    std::string text;
    manager->GetErrorText(text);
    common::GetIUIService()->ShowWarning(rtl::Pos("10042", text) > 0 ? text : "获取失败：" + text, 0);
  }
  FillSfxyCombo();
}

void TFrmJkfsXz::lblDefaultSfxyClick(vcl::TObject*) {
  std::string chosen;
  ShowSetDefaultSfxy(sfxyChoices_, ReadDefaultSfxy(), chosen);
  // An empty choice keeps the current selection, as does a uuid that is not among sfxyChoices_.
  if (chosen.empty()) return;
  for (size_t i = 0; i < sfxyChoices_.size(); ++i) {
    if (rtl::SameText(rtl::JsonMemberText(sfxyChoices_[i], "sfxydjuuid"), chosen)) {
      cbbSfxy->SetItemIndex(static_cast<int>(i) + 1);
      cbbSfxyChange(cbbSfxy);
      return;
    }
  }
}

void TFrmJkfsXz::lblInputYhzhClick(vcl::TObject*) {
  // The manual account is placed first in the list, hence entry 1 after the prompt.
  if (ShowInputYhzhzh()) FillCkzhCombo(1);
}

void TFrmJkfsXz::btnOkClick(vcl::TObject*) {
  // Blocks a second click while a payment is running. The local guard below undoes this on each
  // way out, including the early return and an exception.
  btnOk->SetEnabled(false);
  SetEnabled(false);
  struct Reenable {
    TFrmJkfsXz& form;
    ~Reenable() {
      form.SetEnabled(true);
      form.btnOk->SetEnabled(true);
    }
  } reenable{*this};
  if (rbSfxy->Checked()) {
    channel_ = kChannelAgreement;
    if (!cbbSfxy->Visible()) {
      result_ = PayPerGroup();
    } else if (cbbSfxy->ItemIndex() < 1) {
      common::GetIUIService()->ShowWarning("请选择付款银行信息。", 0);
      if (cbbSfxy->CanFocus()) cbbSfxy->SetFocus();
      return;
    } else {
      result_ = PaySingleGroup(sfxyChoices_[cbbSfxy->ItemIndex() - 1]);
    }
  } else if (rbJkpzdy->Checked()) {
    channel_ = kChannelVoucher;
    result_ = IssueVouchers();
  }
  // A negative result keeps the dialog open, so the user can try again or pick another channel.
  if (result_ >= 0) SetModalResult(vcl::mrOk);
}

void TFrmJkfsXz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

nlohmann::json TFrmJkfsXz::ChosenDepositAccount() const {
  const int index = cbbCkzhzh->ItemIndex();
  // The prompt or no selection gives an empty object, meaning no payer account was chosen; the
  // voucher hints allow that.
  if (index < 1 || static_cast<size_t>(index) > ckzhs_.size()) return nlohmann::json::object();
  return ckzhs_[index - 1];
}

std::string TotalOfShownAmounts(const std::string& zje, const std::string& znj) {
  // Parses the displayed texts back into amounts, so the total agrees with the two figures on
  // screen: 1200 and 3.5 add up to 1203.5 before formatting.
  return common::GroupedAmountText(AddAmounts(TextAmount(zje), TextAmount(znj)));
}

int ShowJkfsXz(nlohmann::json& items, nlohmann::json& sfxys, nlohmann::json& ckzhs, const std::string& zje,
               const std::string& znj, int& channel) {
  auto* dialog = vcl::Create<TFrmJkfsXz>(nullptr);
  dialog->lblZje->SetCaption(zje);
  dialog->lblZnj->SetCaption(znj);
  dialog->lblHj->SetCaption(TotalOfShownAmounts(zje, znj));
  LayOutLabelRow(*dialog->lblZje->Parent());
  dialog->SetPayment(items, sfxys, ckzhs);
  if (FunctionAvailable(kPaymentRecordsFunction) && !FunctionAvailable(kVoucherRecordsFunction)) {
    dialog->SetCaption(kAccountsOnlyTitle);
    dialog->lblSysTitle->SetCaption(kAccountsOnlyTitle);
  }
  dialog->ShowModal();
  const int result = dialog->Result();
  channel = dialog->Channel();
  // Copied back even after a cancel, so agreements reloaded in the dialog and a manual account
  // placed in the list are kept. All getters must be read before Free.
  items = dialog->Items();
  sfxys = dialog->Sfxys();
  ckzhs = dialog->Ckzhs();
  dialog->Free();
  return result;
}

}  // namespace velquor
