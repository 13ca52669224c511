#pragma once
// TfrmTxzggz_selnd ("选择年度"): the effective year of the retired employees' wage declaration, chosen at
// its start. The current calendar year is offered; a year before it (a text that sorts before it, which
// includes any text that is no four-digit year) is refused, in the calendar and on "确定".

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmTxzggz_selnd_members.h"

namespace velquor {

class TfrmTxzggz_selnd : public dialogs::Tfrm_CustomedDlg, public forms::frmTxzggz_selndMembers {
public:
  explicit TfrmTxzggz_selnd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void dtSxndSelectDate(vcl::TObject* sender, double date, bool& canSelect);

  const std::string& DefaultYear() const { return defaultYear_; }

protected:
  void LoadLayout() override;

private:
  bool YearAccepted(const std::string& year);

  std::string defaultYear_;
};

// Shows the dialog; true when it closed with "确定". year receives the edit's text either way.
bool ExecTxzggzSelnd(std::string& year);

}  // namespace velquor
