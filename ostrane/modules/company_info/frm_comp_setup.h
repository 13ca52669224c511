#pragma once
// TfrmCompSetup: the current company's registration data, read-only, with one action that refreshes it
// from the tax authority; the host embeds it through the export showCompSetup.

#include "dialogs/frm_custom_ex.h"

namespace vcl {
class TPageControl;
class TTabSheet;
}  // namespace vcl
namespace controls {
class TNuvEdit;
class TNuvSpeedButton;
}  // namespace controls

namespace ostrane {

class TfrmCompSetup : public dialogs::Tfrm_CustomEx {
public:
  explicit TfrmCompSetup(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TNuvSpeedButton* btnUpdate = nullptr;
  vcl::TPageControl* pgCompany = nullptr;
  vcl::TTabSheet* SheetBasic = nullptr;
  controls::TNuvEdit* edtKJYWRBM = nullptr;
  controls::TNuvEdit* edtKJYWRMC = nullptr;
  controls::TNuvEdit* edtZGSWJG = nullptr;
  controls::TNuvEdit* edtZGSWSKFJMC = nullptr;
  controls::TNuvEdit* edtCWFZR = nullptr;
  controls::TNuvEdit* edtFDDBR = nullptr;
  controls::TNuvEdit* edtTrade = nullptr;
  controls::TNuvEdit* edtForm = nullptr;
  controls::TNuvEdit* edtAddr = nullptr;
  controls::TNuvEdit* edtPostCode = nullptr;
  controls::TNuvEdit* edtTelphone = nullptr;
  controls::TNuvEdit* edtEmail = nullptr;
  controls::TNuvEdit* edtSFSSGS = nullptr;

  void FormShow(vcl::TObject* sender);
  void btnUpdateClick(vcl::TObject* sender);
  // Fills every edit from the current company.
  void ShowCompany();
  // The plain skin of the module form base: the window-button panel keeps its own colour.
  void ApplySkin() override;

protected:
  void LoadLayout() override;
};

}  // namespace ostrane
