/*
 * Opens the dialog in which one deposit account is entered or changed, and keeps its pickers in
 * step until the user saves or cancels. Start must run before the dialog is shown, because it
 * stores the account and the routines that later steps read. FormShow only starts a timer; its
 * tick fills the lists and then shows the account, which selects entries by code and so needs the
 * lists first. The bank kind, region and branch pickers meet in kind_, region_ and branch_, and
 * each choice there narrows or clears the others. The agency and unit boxes are tied together by
 * entry index.
 */
#include "velquor/payment/deposit_account/edit_dwckzh_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/dictionary_tables.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/FrmEditDwckzh_bind.h"
#include "host/dwcbxx_service_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/screen.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/area_values.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/payment/deposit_account/deposit_account_fields.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/payment/region_code_level.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// Text and code of one entry.
using TextCodePairs = std::vector<std::pair<std::string, std::string>>;

// Texts and codes are stored in the same order, so the item index of a text is also the index of
// its code. SelectRelatedCode and the readers of the selection depend on that.
void FillBox(controls::TNuvComboBox& box, const TextCodePairs& entries) {
  box.Items().Clear();
  rtl::StringList codes;
  for (const auto& [text, code] : entries) {
    box.Items().Add(text);
    codes.Add(code);
  }
  box.SetRelateItems(codes);
  AdjustComboDropWidth(box);
}

// The first entry of the code; no match keeps the selection.
void SelectRelatedCode(controls::TNuvComboBox& box, const std::string& code) {
  // In the boxes filled here entry 0 pairs kChooseText with an empty code, so an empty code
  // selects that entry.
  for (int i = 0; i < box.RelateItems().Count(); ++i) {
    if (box.RelateItems()[i] != code) continue;
    box.SetItemIndex(i);
    return;
  }
}

// The table delivers names and codes as two separate comma texts, which are paired by position.
// Without a table the box still gets its "choose" entry.
TextCodePairs AccountKinds() {
  TextCodePairs entries{{kChooseText, ""}};
  common::DictTable table;
  common::GetDictYhzhxzGz(table);
  if (!table) return entries;
  std::string names;
  std::string codes;
  table->GetNamesText(names);
  table->GetCodesText(codes);
  rtl::StringList nameList;
  rtl::StringList codeList;
  nameList.SetCommaText(names);
  codeList.SetCommaText(codes);
  // Stops at the shorter list, so three names with two codes give two entries and no name is left
  // without its code.
  for (int i = 0; i < nameList.Count() && i < codeList.Count(); ++i) entries.emplace_back(nameList[i], codeList[i]);
  return entries;
}

// An answer that is not an array leaves just the "choose" entry, and InputRefusal then refuses to
// save because its code is empty.
TextCodePairs Currencies() {
  TextCodePairs entries{{kChooseText, ""}};
  nlohmann::json list;
  common::GetIYhxxServiceIntf()->GetBzList(list);
  if (!list.is_array()) return entries;
  for (const auto& currency : list) entries.emplace_back(rtl::JsonMemberText(currency, "hbMc"), rtl::JsonMemberText(currency, "hbszDm"));
  return entries;
}

// A flag other than "Y" or "N", such as the empty one of a new account, leaves both buttons
// unchecked, so the user has to decide before saving.
void SetFlagButtons(const std::string& flag, controls::TNuvRadioButton& yes, controls::TNuvRadioButton& no) {
  yes.SetChecked(flag == "Y");
  no.SetChecked(flag == "N");
}

}  // namespace

TfrmEditDwckzh::TfrmEditDwckzh(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmEditDwckzh(*this);
}

const vcl::TComponentClass& TfrmEditDwckzh::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmEditDwckzh>("TfrmEditDwckzh", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmEditDwckzh::LoadLayout() { LoadVelquorLayout(*this); }

// edited_ starts as a full copy, so members without a control, such as ckzhuuid, stay in the
// account when it is reported. initial_ keeps the untouched state with which saving compares.
void TfrmEditDwckzh::Start(const nlohmann::json* account, const DepositAccountRoutines& routines) {
  isNew_ = account == nullptr;
  initial_ = account != nullptr && account->is_object() ? *account : nlohmann::json::object();
  edited_ = initial_;
  routines_ = routines;
  const std::string title = isNew_ ? "新增单位存款账户" : "修改单位存款账户";
  SetCaption(title);
  lblSysTitle->SetCaption(title);
}

void TfrmEditDwckzh::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  PlaceAtScreenMiddle();
  edtYhhb->OnCompleteSelect = [this](vcl::TObject* s, void* data) { edtYhhbCompleteSelect(s, data); };
  edtXzqh->OnCompleteSelect = [this](vcl::TObject* s, void* data) { edtXzqhCompleteSelect(s, data); };
  edtYhyywd->OnCompleteSelect = [this](vcl::TObject* s, void* data) { edtYhyywdCompleteSelect(s, data); };
  paddedArea_ = CurrentAreaCode();
  // Pads on the right to six digits, so "4403" becomes "440300"; a code of six or more digits
  // stays as it is. FillRegions measures region levels against this value.
  if (paddedArea_.size() < 6) paddedArea_.append(6 - paddedArea_.size(), '0');
}

// The tall dialog stands at the screen's vertical centre; across, it stays centred on the main form.
void TfrmEditDwckzh::PlaceAtScreenMiddle() {
  const vcl::TCustomForm* main = vcl::Application->MainForm();
  // With the main form at 100 and 1392 wide, a dialog 600 wide gets left = 100 + (1392 - 600) / 2
  // = 496.
  const int left = main != nullptr && main != this ? main->Left() + (main->Width() - Width()) / 2
                                                   : (vcl::Screen->Width() - Width()) / 2;
  // Any centring position mode would place the form anew when it is shown and override the bounds
  // set next.
  SetPosition(vcl::poDesigned);
  // The lower limit of 0 keeps the caption reachable when the dialog is taller than the screen:
  // (768 - 900) / 2 = -66 becomes 0.
  SetBounds(std::max(0, left), std::max(0, (vcl::Screen->Height() - Height()) / 2), Width(), Height());
}

void TfrmEditDwckzh::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  tmrInit->SetEnabled(true);
}

void TfrmEditDwckzh::tmrInitTimer(vcl::TObject*) {
  // Switched off first so that the lists are filled once; another tick would run ShowAccount again
  // and overwrite what the user has typed.
  tmrInit->SetEnabled(false);
  FillLists();
  ShowAccount();
}

void TfrmEditDwckzh::FillLists() {
  auto banks = common::GetIYhxxServiceIntf();
  edtYhhb->ClearItems();
  // The item data is the service's own record, not a copy. AddItem takes an untyped pointer, hence
  // the cast; the select handlers cast it back to const, so the record is not changed through it.
  for (const common::TYhhbInfo* kind : banks->GetYhhbInfoList())
    edtYhhb->AddItem(kind->yhhbMc, const_cast<common::TYhhbInfo*>(kind));
  FillRegions(banks->GetXzqhInfoList());
  edtYhyywd->ClearItems();
  for (const common::TBankInfo* branch : banks->GetBankInfoList())
    edtYhyywd->AddItem(branch->yhyywdMc, const_cast<common::TBankInfo*>(branch));
  FillBox(*cbbBz, Currencies());
  dtKhrq->EditControl().SetEnabled(false);
  SetDateEditFont(*dtKhrq, "微软雅黑", 11, 3355443);
  FillBox(*cbbZhxz, AccountKinds());
  FillRegistrations();
  // Starting on "choose" matters for an account whose code is not listed: SelectRelatedCode then
  // keeps this entry, and saving asks for a choice.
  cbbBz->SetItemIndex(0);
  cbbZhxz->SetItemIndex(0);
}

// Both boxes are filled from the same registrations in the same order, so one index means one
// registration in both. If the query fails, its error is shown and neither box is filled, but the
// dialog goes on opening.
void TfrmEditDwckzh::FillRegistrations() {
  nlohmann::json registrations;
  std::string error;
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  if (!common::GetIDwcbxxService()->GetDwcbxxList(nullptr, registrations, progress.Get(), error)) {
    common::GetIUIService()->ShowInfo(error, 0);
    return;
  }
  TextCodePairs agencies{{kChooseText, ""}};
  TextCodePairs units{{kChooseText, ""}};
  if (registrations.is_array()) {
    // Registrations are not merged by agency: two units at one agency give that agency two
    // entries, which keeps the indexes of both boxes aligned.
    for (const auto& registration : registrations) {
      const std::string agency = rtl::JsonMemberText(registration, "sbjbjgdm");
      agencies.emplace_back(AgencyName(agency), agency);
      units.emplace_back(rtl::JsonMemberText(registration, "dwsbbm"), rtl::JsonMemberText(registration, "dwsbbm"));
    }
  }
  FillBox(*cbbSbjbjg, agencies);
  FillBox(*cbbDwsbbm, units);
}

void TfrmEditDwckzh::FillRegions(const std::vector<const common::TXzqhInfo*>& regions) {
  edtXzqh->ClearItems();
  for (const common::TXzqhInfo* region : regions) {
    const int level = RegionCodeLevel(region->xzqhDm, paddedArea_);
    // Two spaces for each level, so a region at level 2 is indented by four. The handlers write
    // the plain xzqhMc into the edit.
    edtXzqh->AddItem(std::string(static_cast<size_t>(2 * level), ' ') + region->xzqhMc,
                     const_cast<common::TXzqhInfo*>(region));
  }
}

// Kind, region and branch are restored in that order: completing the kind may clear the region,
// and the branch is looked up among the banks of the restored region.
void TfrmEditDwckzh::ShowAccount() {
  edtZhmc->SetText(rtl::JsonMemberText(edited_, "zhmc"));
  edtYhzh->SetText(rtl::JsonMemberText(edited_, "yhzh"));
  auto banks = common::GetIYhxxServiceIntf();
  for (const common::TYhhbInfo* kind : banks->GetYhhbInfoList()) {
    if (kind->yhhbDm != rtl::JsonMemberText(edited_, "yhhbDm")) continue;
    edtYhhb->SetText(kind->yhhbMc);
    // The handler is called directly so that kind_ is set and the region list narrowed before the
    // region is looked for.
    edtYhhbCompleteSelect(edtYhhb, const_cast<common::TYhhbInfo*>(kind));
    break;
  }
  for (const common::TXzqhInfo* region : banks->GetXzqhInfoList()) {
    if (region->xzqhDm != rtl::JsonMemberText(edited_, "xzqhszDm")) continue;
    edtXzqh->SetText(region->xzqhMc);
    edtXzqhCompleteSelect(edtXzqh, const_cast<common::TXzqhInfo*>(region));
    break;
  }
  if (region_ != nullptr) {
    for (const common::TBankInfo* branch : region_->banks) {
      if (branch->yhyywdDm != rtl::JsonMemberText(edited_, "yhyywdDm")) continue;
      edtYhyywd->SetText(branch->yhyywdMc);
      branch_ = branch;
      break;
    }
  } else {
    edtYhyywd->SetEnabled(false);
  }
  SelectRelatedCode(*cbbBz, rtl::JsonMemberText(edited_, "hbszDm"));
  SelectRelatedCode(*cbbZhxz, rtl::JsonMemberText(edited_, "yhzhxzDm"));
  SelectRelatedCode(*cbbSbjbjg, rtl::JsonMemberText(edited_, "sbjbjg"));
  SelectRelatedCode(*cbbDwsbbm, rtl::JsonMemberText(edited_, "sbbm"));
  // Keeps the date part alone: "2020-01-02 00:00:00" becomes "2020-01-02". Positions in Copy count
  // from 1.
  dtKhrq->SetText(rtl::Copy(rtl::JsonMemberText(edited_, "khrq"), 1, 10));
  edtYhkhdjzh->SetText(rtl::JsonMemberText(edited_, "yhkhdjzh"));
  SetFlagButtons(rtl::JsonMemberText(edited_, "sxjfzhbz"), *rb_sxjfzhbz_yes, *rb_sxjfzhbz_no);
  SetFlagButtons(rtl::JsonMemberText(edited_, "tfzhbz"), *rb_tfzhbz_yes, *rb_tfzhbz_no);
  // Sets Label1 for the account kind just selected; InputRefusal reads its visibility.
  cbbZhxzChange(cbbZhxz);
}

void TfrmEditDwckzh::edtYhhbCompleteSelect(vcl::TObject*, void* data) {
  kind_ = static_cast<const common::TYhhbInfo*>(data);
  if (kind_ == nullptr) return;
  FillRegions(kind_->xzqhs);
  if (region_ != nullptr) {
    // A region stays chosen only if the new kind is in its yhhbDmSet. Its text is rewritten
    // because the region items have just been replaced.
    if (!region_->yhhbDmSet.contains(kind_->yhhbDm)) {
      region_ = nullptr;
      edtXzqh->SetText("");
    } else {
      edtXzqh->SetText(region_->xzqhMc);
    }
  }
  // Must come after region_ is settled, since the branch list and the check of the chosen branch
  // both use it.
  RefreshBranchPicker();
}

void TfrmEditDwckzh::edtXzqhCompleteSelect(vcl::TObject*, void* data) {
  region_ = static_cast<const common::TXzqhInfo*>(data);
  RefreshBranchPicker();
}

void TfrmEditDwckzh::edtYhyywdCompleteSelect(vcl::TObject*, void* data) {
  branch_ = static_cast<const common::TBankInfo*>(data);
}

// The branches of the region (of every region when none is chosen) of the chosen bank kind; a chosen
// branch of another kind or region goes; the picker works only with both kind and region.
void TfrmEditDwckzh::RefreshBranchPicker() {
  FillBranches();
  // A missing kind or region is no conflict, so the chosen branch survives until a kind or region
  // that contradicts it is picked.
  const bool otherKind = kind_ != nullptr && branch_ != nullptr && branch_->yhhbDm != kind_->yhhbDm;
  const bool otherRegion = region_ != nullptr && branch_ != nullptr && branch_->xzqhDm != region_->xzqhDm;
  if (otherKind || otherRegion) {
    branch_ = nullptr;
    edtYhyywd->SetText("");
  } else if (branch_ != nullptr) {
    edtYhyywd->SetText(branch_->yhyywdMc);
  }
  edtYhyywd->SetEnabled(kind_ != nullptr && region_ != nullptr);
}

// Without a kind the code compared is empty, so branches that carry a kind code are left out.
void TfrmEditDwckzh::FillBranches() {
  edtYhyywd->ClearItems();
  const std::string kindCode = kind_ != nullptr ? kind_->yhhbDm : "";
  const auto& branches = region_ != nullptr ? region_->banks : common::GetIYhxxServiceIntf()->GetBankInfoList();
  for (const common::TBankInfo* branch : branches) {
    if (branch->yhhbDm == kindCode) edtYhyywd->AddItem(branch->yhyywdMc, const_cast<common::TBankInfo*>(branch));
  }
}

// Selects the unit of the same registration; index 0 is "choose" in both boxes.
void TfrmEditDwckzh::cbbSbjbjgChange(vcl::TObject*) { cbbDwsbbm->SetItemIndex(cbbSbjbjg->ItemIndex()); }

void TfrmEditDwckzh::cbbDwsbbmChange(vcl::TObject*) { cbbSbjbjg->SetItemIndex(cbbDwsbbm->ItemIndex()); }

// With no selection the index is -1 and the code counts as empty. "1131" shows Label1, "1" hides
// it.
void TfrmEditDwckzh::cbbZhxzChange(vcl::TObject*) {
  const int index = cbbZhxz->ItemIndex();
  const std::string code = index >= 0 && index < cbbZhxz->RelateItems().Count() ? cbbZhxz->RelateItems()[index] : "";
  Label1->SetVisible(AccountKindNeedsRegistration(code));
}

// mrCancel makes ShowEditDwckzh return false and leave the caller's account unchanged.
void TfrmEditDwckzh::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

}  // namespace velquor
