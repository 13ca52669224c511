#pragma once
// TFrmSelectQznImportTemplate ("选择模板"): which registration import template to download, by person
// ("按人员导入") or by unit number ("按单位编号导入"); "确定" waits until one is chosen.

#include "dialogs/customed_dlg.h"
#include "forms/frmSelectQznImportTemplate_members.h"

namespace velquor {

class TFrmSelectQznImportTemplate : public dialogs::Tfrm_CustomedDlg, public forms::frmSelectQznImportTemplateMembers {
public:
  explicit TFrmSelectQznImportTemplate(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void rbAryClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

inline constexpr int kTemplateByPerson = 0;
inline constexpr int kTemplateByUnitNumber = 1;

// False when the dialog was not confirmed; else true with the kind chosen.
bool SelectQznImportTemplate(int& kind);

}  // namespace velquor
