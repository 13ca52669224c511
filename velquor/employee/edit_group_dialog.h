#pragma once
// TfrmEditGroup ("编辑人员信息"): puts one employee of the list into a group, or into none.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frmEditGroup_members.h"

namespace velquor {

class TPopGroupTree;

class TfrmEditGroup : public dialogs::Tfrm_CustomedDlg, public forms::frmEditGroupMembers {
public:
  explicit TfrmEditGroup(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The employee row ("xm", "ygdjxh", "fzid", "fullname"), given before showing; updated on a stored change.
  void SetRow(nlohmann::json* row) { row_ = row; }
  TPopGroupTree& GroupTree() { return *groupTree_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void NuvSpeedButton1Click(vcl::TObject* sender);
  void NuvSpeedButton2Click(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  nlohmann::json* row_ = nullptr;
  TPopGroupTree* groupTree_ = nullptr;
};

// Shows the dialog for the row; true when the user confirmed and the assignment was stored or unchanged.
bool ShowEditGroup(nlohmann::json& row);

}  // namespace velquor
