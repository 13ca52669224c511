#pragma once
// TfrmCbdjInputDwbh ("参保登记输入单位编号", titled "更新提示"): asks for a unit number whose registration
// the local data may not know yet; an empty number is allowed.

#include "dialogs/customed_dlg.h"

namespace controls {
class TNuvEdit;
class TNuvSpeedButton;
}  // namespace controls

namespace velquor {

class TfrmCbdjInputDwbh : public dialogs::Tfrm_CustomedDlg {
public:
  explicit TfrmCbdjInputDwbh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TNuvEdit* edtDwbh = nullptr;
  controls::TNuvSpeedButton* btnOk = nullptr;
  controls::TNuvSpeedButton* btnCancel = nullptr;

  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

}  // namespace velquor
