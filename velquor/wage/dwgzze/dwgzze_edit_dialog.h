#pragma once
// Tfrm_DwgzzeEdit ("新增" / "修改"): one unit-total-wage row. Adding offers the known unit numbers;
// modifying shows the row's agency and unit number fixed. "保存" checks the entries (the first month not
// after the last), writes the working row, closes silently as cancelled when a modified row is unchanged,
// runs the view's save check and closes with OK.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frm_DwgzzeEdit_members.h"

namespace velquor {

using TotalWageSaveCheck = std::function<bool(const nlohmann::json& row)>;

class Tfrm_DwgzzeEdit : public dialogs::Tfrm_CustomedDlg, public forms::frm_DwgzzeEditMembers {
public:
  explicit Tfrm_DwgzzeEdit(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The row to modify (none: add mode) and the check run before saving.
  void Prepare(const std::optional<nlohmann::json>& row, TotalWageSaveCheck check);
  bool IsModify() const { return given_.has_value(); }
  const nlohmann::json& WorkingRow() const { return working_; }

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void SetData();
  bool CheckData();
  void GetData();

  std::optional<nlohmann::json> given_;
  nlohmann::json working_ = nlohmann::json::object();
  TotalWageSaveCheck check_;
};

// Shows the dialog modally: true when it closed with OK; row receives a fresh copy of the working row
// in every case.
bool ShowDwgzzeEdit(nlohmann::json& row, const std::optional<nlohmann::json>& given, TotalWageSaveCheck check);

}  // namespace velquor
