/*
 * Lets the user move one employee to another group and keeps the caller's JSON row in step with
 * the service. ShowEditGroup passes the row by pointer, FormCreate builds the group picker,
 * FormShow fills it from the row, and the confirm button sends the choice to the employee service.
 * The row changes only after the service has accepted the new group, so a cancelled or refused
 * edit leaves it as it was.
 */
#include "velquor/employee/edit_group_dialog.h"

#include <memory>

#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/frmEditGroup_bind.h"
#include "host/employee_service_intf.h"
#include "velquor/core/form_classes.h"
#include "velquor/widgets/pop_group_tree.h"

namespace velquor {

namespace {
constexpr int kAboveLabel = 2;

// A missing or non-integer "fzid" reads as -1, the same value that stands for no group when
// storing.
int RowGroupId(const nlohmann::json& row) {
  const auto found = row.find("fzid");
  return found != row.end() && found->is_number_integer() ? found->get<int>() : -1;
}
}  // namespace

TfrmEditGroup::TfrmEditGroup(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmEditGroup(*this);
}

const vcl::TComponentClass& TfrmEditGroup::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmEditGroup>("TfrmEditGroup", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmEditGroup::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmEditGroup::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  groupTree_->SetParent(lblGroup->Parent());
  groupTree_->SetNullGroupCaption("无");
  // The picker takes its left edge and width from the name field and sits 2 above its own label's
  // top; its height stays its own.
  groupTree_->SetBounds(lblXm->Left(), lblGroup->Top() - kAboveLabel, lblXm->Width(), groupTree_->Height());
  // A read-only field: no caret.
  lblXm->OnEnter = [this](vcl::TObject*) { lblXm->SetSelLengthW(0); };
}

void TfrmEditGroup::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  if (!row_) return;
  lblXm->SetWideText(row_->value("xm", ""));
  const int groupId = RowGroupId(*row_);
  // An employee without a group leaves the picker untouched.
  if (groupId != -1) {
    groupTree_->SetText(row_->value("fullname", ""));
    groupTree_->SelectGroupById(groupId);
  }
}

void TfrmEditGroup::NuvSpeedButton1Click(vcl::TObject*) {
  const TGroupInfo* chosen = groupTree_->SelectedGroup();
  // Choosing the current group again, say 5 for a row with "fzid" 5, confirms without a service
  // call. With no group chosen the call is made, with id -1 and an empty path.
  if (chosen && chosen->Id == RowGroupId(*row_)) {
    SetModalResult(vcl::mrOk);
    return;
  }
  const int id = chosen ? chosen->Id : -1;
  const std::string fullName = chosen ? chosen->FullName : std::string();
  const std::string idPath = chosen ? chosen->IdPath : std::string();
  std::string error;
  if (!common::GetIEmployeeService()->SetEmployeeGroup("", row_->value("ygdjxh", ""), idPath, id, error)) {
    common::GetIUIService()->ShowWarning("更新分组失败：" + error, 0);
    // No modal result is set, so the dialog stays open for another choice.
    return;
  }
  (*row_)["fzid"] = id;
  (*row_)["fullname"] = fullName;
  SetModalResult(vcl::mrOk);
}

void TfrmEditGroup::NuvSpeedButton2Click(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// The dialog works on the caller's row itself, which must stay valid until ShowModal returns.
bool ShowEditGroup(nlohmann::json& row) {
  std::unique_ptr<TfrmEditGroup, vcl::Freer> dialog(vcl::Create<TfrmEditGroup>(nullptr));
  dialog->SetRow(&row);
  return dialog->ShowModal() == vcl::mrOk;
}

}  // namespace velquor
