#pragma once
// TfrmSBPwdSetup: changes the current company's declaration password at the tax authority, or after a
// client user's login that user's password; the host embeds it through the export showSBPwdSetup.

#include "dialogs/frm_custom_ex.h"

namespace vcl {
class TLabel;
}
namespace controls {
class TBrelPanel;
class TNuvEdit;
class TNuvSpeedButton;
}  // namespace controls

namespace ostrane {

class TfrmSBPwdSetup : public dialogs::Tfrm_CustomEx {
public:
  explicit TfrmSBPwdSetup(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TNuvSpeedButton* btnSave = nullptr;
  vcl::TLabel* lblHint = nullptr;
  controls::TBrelPanel* brelpnlFrame = nullptr;
  controls::TNuvEdit* edtOldPassword = nullptr;
  controls::TNuvEdit* edtPassword = nullptr;
  controls::TNuvEdit* edtRePassword = nullptr;

  void FormCreate(vcl::TObject* sender) override;
  void btnSaveClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void Save();
  bool unitLogin_ = true;
};

}  // namespace ostrane
