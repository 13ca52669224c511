#pragma once
// TCbjfglDetailDlg: the read-only details of one contribution record; each field shows its whole text as
// its hint, "关闭" closes and stays centred.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/CbjfglDetailDlg_members.h"

namespace ostrane {

class TCbjfglDetailDlg : public dialogs::Tfrm_CustomedDlg, public forms::CbjfglDetailDlgMembers {
public:
  explicit TCbjfglDetailDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnCloseClick(vcl::TObject* sender);

  // The text of the layout's edit of that name; "" when there is none.
  std::string FieldText(const std::string& editName) const;

protected:
  void LoadLayout() override;
  void Resize() override;
  void SetField(const std::string& editName, const std::string& text);

private:
  void CentreButton();
};

}  // namespace ostrane
