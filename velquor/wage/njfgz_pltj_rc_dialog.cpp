/*
 * Turns the choices on a form into a filter condition owned by the caller. FormCreate loads the
 * unit numbers, builds the group tree and sets the defaults; both save buttons then go through
 * Save, which copies the controls into the condition and closes. The wage filter is written
 * through the virtual SetWageFilter, so a derived dialog can send the same choice to another
 * field.
 */
#include "velquor/wage/njfgz_pltj_rc_dialog.h"

#include "common/service_accessors.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNjfgz_pltj_rc_bind.h"
#include "host/company_service_intf.h"
#include "vcl/controls/label.h"
#include "velquor/core/choice_placeholder.h"
#include "velquor/core/form_classes.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/wage/wage_dialog_run.h"

namespace velquor {

namespace {

constexpr int kGroupTreeWidth = 300;

// -1 all, 1 yes, 0 no.
int32_t TriState(const controls::TNuvRadioButton& yes, const controls::TNuvRadioButton& no) {
  // The "all" button is not asked: it is what remains when neither yes nor no is checked.
  return yes.Checked() ? 1 : no.Checked() ? 0 : -1;
}

}  // namespace

TfrmNjfgz_pltj_rc::TfrmNjfgz_pltj_rc(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgz_pltj_rc(*this);
}

const vcl::TComponentClass& TfrmNjfgz_pltj_rc::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmNjfgz_pltj_rc>("TfrmNjfgz_pltj_rc", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgz_pltj_rc::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgz_pltj_rc::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  FillUnitNumbers();
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  // The tree is created in code, not by the layout. It shares the parent of edtDwbh because its
  // left edge is taken from that control and positions are relative to the parent.
  groupTree_->SetParent(edtDwbh->Parent());
  groupTree_->SetBounds(edtDwbh->Left(), lblGroup->Top() - 2, kGroupTreeWidth, groupTree_->Height());
  groupTree_->Font().SetSize(lblGroup->Font().Size());
  rbStopNo->SetChecked(true);
  rbNoWageAll->SetChecked(true);
  result_ = 0;
}

void TfrmNjfgz_pltj_rc::FillUnitNumbers() {
  // The placeholder is both the first item and the starting text, so the list can be set back to
  // no choice after a number was picked.
  edtDwbh->AddItem(kChoosePlaceholder, nullptr);
  rtl::ComPtr<common::IKjywrInfo> company = common::GetIKjywrInfo();
  host::CodeList numbers;
  common::GetICompanyService()->GetUnitNumberList(company->GetDjxh(), company->GetZgswjg(), numbers, "Y");
  for (const std::string& number : numbers) edtDwbh->AddItem(number, nullptr);
  edtDwbh->SetText(kChoosePlaceholder);
}

void TfrmNjfgz_pltj_rc::FormDestroy(vcl::TObject* sender) {
  // Freed ahead of the base's own teardown and then cleared, so a second pass finds null instead
  // of a dangling pointer.
  if (groupTree_ != nullptr) groupTree_->Free();
  groupTree_ = nullptr;
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TfrmNjfgz_pltj_rc::Save(int result) {
  // Without a condition nothing is written, yet the dialog still closes with its result.
  if (condition_) {
    condition_->SetSelectionMode(true);
    const std::string unit = edtDwbh->Text();
    // The placeholder is display text and must not go out as a unit number, so it becomes an empty
    // string.
    condition_->SetUnitNumber(unit == kChoosePlaceholder ? "" : unit);
    condition_->SetGroupId(std::to_string(groupTree_->PickedGroupId()));
    condition_->SetStoppedFilter(TriState(*rbStopYes, *rbStopNo));
    // Goes to the derived class's field where there is one; the values are the same: yes 1, no 0,
    // neither -1.
    SetWageFilter(*condition_, TriState(*rbNoWageYes, *rbNoWageNo));
  }
  // Both save buttons close with mrOk, so this number is what tells 1, save, from 2, save and
  // continue.
  result_ = result;
  SetModalResult(vcl::mrOk);
}

void TfrmNjfgz_pltj_rc::btnSaveClick(vcl::TObject*) { Save(1); }

void TfrmNjfgz_pltj_rc::btnSaveContinueClick(vcl::TObject*) { Save(2); }

// Leaves result_ at the 0 set in FormCreate and the condition as the caller gave it.
void TfrmNjfgz_pltj_rc::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

int ShowNjfgz_pltj_rc(host::Injfgz_qc* condition) {
  return AskWageDialog<TfrmNjfgz_pltj_rc>("ShowNjfgz_pltj_rc",
                                          [&](TfrmNjfgz_pltj_rc& dialog) { dialog.SetCondition(condition); });
}

}  // namespace velquor
