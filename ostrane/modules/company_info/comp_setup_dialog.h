#pragma once
// TfrmCompSetup: the current company's registration data, read-only, with one action that refreshes it
// from the tax authority; the host embeds it through the export showCompSetup.

#include "dialogs/custom_ex_form.h"
#include "forms/frmCompSetup_members.h"

namespace ostrane {

class TfrmCompSetup : public dialogs::Tfrm_CustomEx, public forms::frmCompSetupMembers {
public:
  explicit TfrmCompSetup(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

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
