/*
 * Runs the form in which a tripartite agreement is added or edited. StartAdding or StartEditing
 * must come before showing, since FormShow fills the choices for that mode and, when editing,
 * loads the agreement on top of them. Region, bank kind and branch depend on one another:
 * ChooseRegion narrows the kinds and branches to the region and drops the chosen branch. region_
 * and branch_ point at the bank service's records and are not owned here. ShowNewSfxy and
 * ShowEditSfxy wrap the whole run and copy the result out according to the state the dialog ended
 * in.
 */
#include "velquor/payment/new_sfxy_dialog.h"

#include <functional>
#include <utility>
#include <vector>

#include "common/intf/yhxx_service_intf.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmNewSfxy_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/area_values.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/payment/account_key.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/payment/region_code_level.h"

namespace velquor {

namespace {

constexpr int kChoiceRowHeight = 70;

using Choices = std::vector<std::pair<std::string, std::string>>;  // text, code

// Replaces the box's entries by "请选择" and the choices, and selects the
// code's entry or "请选择".
void SetChoices(controls::TNuvComboBox& box, const Choices& choices, const std::string& selected) {
  // Entries and codes are parallel lists, with "请选择" and an empty code at index 0. For the codes a
  // and b the code list is "", a, b, so selecting b gives index 2; an empty or unknown code falls
  // back to index 0.
  box.Items().Clear();
  rtl::StringList codes;
  box.Items().Add(kChooseText);
  codes.Add("");
  for (const auto& [text, code] : choices) {
    box.Items().Add(text);
    codes.Add(code);
  }
  box.SetRelateItems(codes);
  const int index = selected.empty() ? 0 : codes.IndexOf(selected);
  box.SetItemIndex(index < 0 ? 0 : index);
  AdjustComboDropWidth(box);
}

void AppendChoice(controls::TNuvComboBox& box, const std::string& text, const std::string& code) {
  box.Items().Add(text);
  rtl::StringList codes;
  // The existing codes are copied first because SetRelateItems replaces the whole list; text and
  // code must end up at the same index.
  codes.Assign(box.RelateItems());
  codes.Add(code);
  box.SetRelateItems(codes);
}

// Selects the entry of the code (case ignored), appending it under the name
// when the box lacks it.
void SelectCodeOrAdd(controls::TNuvComboBox& box, const std::string& code, const std::string& nameIfMissing) {
  for (int i = 0; i < box.RelateItems().Count(); ++i) {
    if (!rtl::SameText(box.RelateItems()[i], code)) continue;
    box.SetItemIndex(i);
    return;
  }
  AppendChoice(box, nameIfMissing, code);
  box.SetItemIndex(box.Items().Count() - 1);
}

std::string BankKindName(const std::string& yhhbDm) {
  std::string name;
  common::GetIYhxxServiceIntf()->GetYhhbMc(yhhbDm, name);
  // Falls back to the code itself when the service knows no name, so the entry is never blank for
  // a known code.
  return name.empty() ? yhhbDm : name;
}

}  // namespace

TFrmNewSfxy::TFrmNewSfxy(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmNewSfxy(*this);
}

const vcl::TComponentClass& TFrmNewSfxy::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmNewSfxy>("TFrmNewSfxy", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmNewSfxy::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmNewSfxy::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  areaCode_ = CurrentAreaCode();
  edtXzqh->OnCompleteSelect = [this](vcl::TObject* s, void* data) { edtXzqhCompleteSelect(s, data); };
  edtKhyh->OnCompleteSelect = [this](vcl::TObject* s, void* data) { edtKhyhCompleteSelect(s, data); };
}

void TFrmNewSfxy::StartAdding(const nlohmann::json& list) {
  editing_ = false;
  // Anything but an array becomes an empty one, so that the later loops and push_back can rely on
  // the type.
  list_ = list.is_array() ? list : nlohmann::json::array();
  agreement_ = nlohmann::json::object();
}

void TFrmNewSfxy::StartEditing(const nlohmann::json& list, const nlohmann::json& agreement) {
  editing_ = true;
  list_ = list.is_array() ? list : nlohmann::json::array();
  agreement_ = agreement;
}

void TFrmNewSfxy::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  if (areaCode_ == kAreaWithoutBatchDebitChoice) {
    lblHint1->SetCaption("1、行政区划、开户网点可模糊搜索。");
    lblHint2->SetVisible(false);
    // Head panel and client area shrink by the same amount, so the room outside the head keeps its
    // height.
    pnlHead->SetHeight(pnlHead->Height() - kChoiceRowHeight);
    SetClientHeight(ClientHeight() - kChoiceRowHeight);
  }
  common::TWaitHint hint("正在初始化");
  // The three lists must be filled before FillFromAgreement, which selects entries in them;
  // filling afterwards would reset those selections.
  FillTaxOffices();
  FillRegions();
  FillBankKinds();
  const std::string title = editing_ ? "修改单位三方协议" : "新增单位三方协议";
  SetCaption(title);
  lblSysTitle->SetCaption(title);
  if (editing_) FillFromAgreement();
}

void TFrmNewSfxy::FillTaxOffices() {
  Choices offices;
  // An edited agreement may belong to any office in the company's list, while a new one is offered
  // just the company's own office. Nothing is preselected in either mode.
  if (editing_) {
    nlohmann::json codes = nlohmann::json::array();
    common::GetICompanyService()->GetSwjgDmList(codes);
    for (const auto& code : codes) {
      if (code.is_string()) offices.emplace_back(TaxOfficeName(code.get<std::string>()), code.get<std::string>());
    }
  } else {
    auto company = common::GetIKjywrInfo();
    offices.emplace_back(company->GetZgswjgmc(), company->GetZgswjg());
  }
  SetChoices(*cbbSwjg, offices, "");
}

void TFrmNewSfxy::FillRegions() {
  std::string paddedArea = areaCode_;
  // The area code is padded with zeros to six characters for the level comparison: "12" becomes
  // "120000". Longer codes stay as they are.
  if (paddedArea.size() < 6) paddedArea.append(6 - paddedArea.size(), '0');
  edtXzqh->ClearItems();
  for (const common::TXzqhInfo* region : common::GetIYhxxServiceIntf()->GetXzqhInfoList()) {
    const int level = RegionCodeLevel(region->xzqhDm, paddedArea);
    // Two spaces per level show the hierarchy, so level 2 is indented by four. The record's
    // address travels with the item and comes back as data in edtXzqhCompleteSelect.
    edtXzqh->AddItem(std::string(static_cast<size_t>(2 * level), ' ') + region->xzqhMc,
                     const_cast<common::TXzqhInfo*>(region));
  }
}

void TFrmNewSfxy::FillBankKinds() {
  nlohmann::json kinds;
  common::GetIYhxxServiceIntf()->GetYhhbLb(kinds);
  Choices choices;
  if (kinds.is_array()) {
    for (const auto& kind : kinds) choices.emplace_back(rtl::JsonMemberText(kind, "yhhbMc"), rtl::JsonMemberText(kind, "yhhbDm"));
  }
  SetChoices(*cbbYhhb, choices, "");
}

void TFrmNewSfxy::FillFromAgreement() {
  // Setting Checked from code can fire the click handler, so it is taken off while the stored
  // choice is loaded and put back afterwards; otherwise merely opening an agreement could bring up
  // the warning.
  auto onClick = std::exchange(rbYxpk->OnClick, nullptr);
  if (AllowsBatchDebit(agreement_))
    rbYxpk->SetChecked(true);
  else
    rbByxpk->SetChecked(true);
  rbYxpk->OnClick = std::move(onClick);
  const std::string office = rtl::JsonMemberText(agreement_, "skssswjgDm");
  // An office the box lacks is appended, so the stored value can still be shown and saved.
  SelectCodeOrAdd(*cbbSwjg, office, TaxOfficeName(office));
  const std::string kind = rtl::JsonMemberText(agreement_, "yhhbDm");
  // The kind has to be selected before ChooseRegion runs, because that call rebuilds the box and
  // keeps the kind just when the region offers it.
  SelectCodeOrAdd(*cbbYhhb, kind, kind);
  for (const common::TXzqhInfo* region : common::GetIYhxxServiceIntf()->GetXzqhInfoList()) {
    if (!rtl::SameText(region->xzqhDm, rtl::JsonMemberText(agreement_, "xzqhszDm"))) continue;
    edtXzqh->SetText(region->xzqhMc);
    // Must precede the branch search: ChooseRegion clears both the branch text and branch_. If no
    // branch matches, branch_ stays null and ReadEntry asks for one on saving.
    ChooseRegion(region);
    for (const common::TBankInfo* bank : region->banks) {
      if (bank->yhyywdDm != rtl::JsonMemberText(agreement_, "yhyywdDm")) continue;
      edtKhyh->SetText(bank->yhyywdMc);
      branch_ = bank;
      break;
    }
    break;
  }
  edtZhmc->SetText(rtl::JsonMemberText(agreement_, "jkzhmc"));
  edtJfzh->SetText(rtl::JsonMemberText(agreement_, "jkzh"));
}

void TFrmNewSfxy::edtXzqhCompleteSelect(vcl::TObject*, void* data) {
  ChooseRegion(static_cast<const common::TXzqhInfo*>(data));
}

void TFrmNewSfxy::ChooseRegion(const common::TXzqhInfo* region) {
  // Whatever branch was chosen before is forgotten, even if the region is the same, since it may
  // not fit the new filter.
  region_ = region;
  edtKhyh->ClearItems();
  edtKhyh->SetText("");
  branch_ = nullptr;
  if (region == nullptr) return;
  const int index = cbbYhhb->ItemIndex();
  // Index 0 is "请选择" and counts as no kind.
  std::string kept = index > 0 && index < cbbYhhb->RelateItems().Count() ? cbbYhhb->RelateItems()[index] : "";
  // If the box stood on kind B and the region offers A and B, B is kept and just its branches are
  // listed. If the region lacks B, the kind falls back to "请选择" and all of the region's branches
  // are listed.
  if (!region->yhhbDmSet.contains(kept)) kept.clear();
  Choices kinds;
  for (const std::string& code : region->yhhbDms) kinds.emplace_back(BankKindName(code), code);
  SetChoices(*cbbYhhb, kinds, kept);
  for (const common::TBankInfo* bank : region->banks) {
    if (kept.empty() || bank->yhhbDm == kept) edtKhyh->AddItem(bank->yhyywdMc, const_cast<common::TBankInfo*>(bank));
  }
}

void TFrmNewSfxy::edtKhyhCompleteSelect(vcl::TObject*, void* data) {
  branch_ = static_cast<const common::TBankInfo*>(data);
}

void TFrmNewSfxy::cbbYhhbChange(vcl::TObject*) {
  // Runs the region choice again so that the branch list follows the new kind; without a region
  // there are no branches to filter.
  if (region_ != nullptr) ChooseRegion(region_);
}

void TFrmNewSfxy::edtJfzhKeyPress(vcl::TObject*, char32_t& key) {
  // Setting the key to 0 swallows the keystroke.
  if (!AccountKeyAccepted(key)) key = 0;
}

void TFrmNewSfxy::rbYxpkClick(vcl::TObject*) {
  if (!rbYxpk->Checked()) return;
  // The agreement being edited is left out of the search, so it does not conflict with itself.
  const std::string own = rtl::JsonMemberText(agreement_, "sfxydjuuid");
  for (const auto& other : list_) {
    // A conflict is another agreement in state "02", the state btnCheckClick sets after
    // verification, that also allows batch debit. The first one found ends the search, so there is
    // one warning at most.
    if (rtl::JsonMemberText(other, "sfxydjuuid") == own || rtl::JsonMemberText(other, "sfxyztDm") != "02" || !AllowsBatchDebit(other)) {
      continue;
    }
    common::GetIUIService()->ShowWarning(editing_ ? "单位已存在有效的银行代扣协议，如需修改请撤销原协议。"
                                                  : "单位已存在有效的银行代扣协议，如需新增请撤销原协议。",
                                         0);
    return;
  }
}

void TFrmNewSfxy::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

namespace {

// Shows the dialog as start prepares it; take reads it when it ended saved in the given way or verified.
bool ShowSfxyDialog(const std::function<void(TFrmNewSfxy&)>& start, SfxyDialogState saved,
                    const std::function<void(const TFrmNewSfxy&)>& take) {
  auto* dialog = vcl::Create<TFrmNewSfxy>(nullptr);
  start(*dialog);
  dialog->ShowModal();
  // The state decides, not the modal result: a user who saves and then closes the window without
  // verifying still gets the saved agreement back.
  const SfxyDialogState state = dialog->State();
  const bool done = state == saved || state == SfxyDialogState::kVerified;
  // Must happen before Free, because take reads the dialog's own members.
  if (done) take(*dialog);
  dialog->Free();
  return done;
}

}  // namespace

bool ShowNewSfxy(nlohmann::json& list) {
  // The caller's list is replaced by the dialog's copy, which has the new agreement at its end; if
  // nothing was saved it stays untouched.
  return ShowSfxyDialog([&](TFrmNewSfxy& dialog) { dialog.StartAdding(list); }, SfxyDialogState::kAdded,
                        [&](const TFrmNewSfxy& dialog) { list = dialog.List(); });
}

bool ShowEditSfxy(const nlohmann::json& list, nlohmann::json& agreement) {
  // The agreement alone is handed back; the list is const here, so a caller that keeps one has to
  // update its entry itself.
  return ShowSfxyDialog([&](TFrmNewSfxy& dialog) { dialog.StartEditing(list, agreement); }, SfxyDialogState::kChanged,
                        [&](const TFrmNewSfxy& dialog) { agreement = dialog.Agreement(); });
}

}  // namespace velquor
