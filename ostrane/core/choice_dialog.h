#pragma once
// The frame of the company choice dialogs: a title-bar dialog without owner, read from Ostrane's layouts,
// with "确定" (btnOK) and "取消" (btnCancel).

#include "dialogs/custom_dlg_new.h"
#include "forms/ChoiceDialog_members.h"

namespace ostrane {

class TChoiceDialog : public dialogs::Tfrm_CustomDlgNew, public forms::ChoiceDialogMembers {
public:
  explicit TChoiceDialog(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  virtual void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

}  // namespace ostrane
