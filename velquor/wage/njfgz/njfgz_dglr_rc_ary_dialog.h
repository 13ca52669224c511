#pragma once
// TfrmNjfgzDglr_rc_ary ("添加单个职工"): one new hire's wage and effective months, staged in the new-hire
// by-person wage service. The person is picked from the name or id-number search; the months pass the
// same check as the view's grid; "保存并继续" stays open for the next person.

#include <memory>
#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgzDglr_rc_ary_members.h"
#include "host/njfgz_intf.h"

namespace controls {
class TStringListW;
}  // namespace controls

namespace velquor {

class WageMonthField;

class TfrmNjfgzDglr_rc_ary : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgzDglr_rc_aryMembers {
public:
  explicit TfrmNjfgzDglr_rc_ary(vcl::TComponent* owner);
  ~TfrmNjfgzDglr_rc_ary() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnSaveClick(vcl::TObject* sender);
  void btnSaveContinueClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  // aPointer: a person of the last search's results.
  void edtXmCompleteSelect(vcl::TObject* sender, void* aPointer);
  void edtXjfgzEnter(vcl::TObject* sender);
  void edtXjfgzExit(vcl::TObject* sender);
  void dtSxnySelectDate(vcl::TObject* sender, double date, bool& canSelect);
  void dtSxnyzSelectDate(vcl::TObject* sender, double date, bool& canSelect);
  void dtSxnyCalendarFormHide(vcl::TObject* sender);
  void dtSxnyzCalendarFormHide(vcl::TObject* sender);

  // The suggestions of a search box, each with its person as object; byName picks the name box's rule.
  std::unique_ptr<controls::TStringListW> SearchPersons(const std::string& typed, bool byName);

protected:
  void LoadLayout() override;

private:
  void ResetInput();
  bool MonthPicked(WageMonthField& field, double date, bool firstMonth);
  bool ValidateInput(double& wage);
  bool SaveRow();

  rtl::ComPtr<host::Injfgz_rc_aryIntf> wages_;
  rtl::ComPtr<host::Injfgz_ryItems> results_;
  rtl::ComPtr<host::Injfgz_ryItem> picked_;
  std::unique_ptr<WageMonthField> monthFrom_;
  std::unique_ptr<WageMonthField> monthTo_;
};

// True when the dialog closed with "保存".
bool ShowNjfgzDglr_rc_ary();

}  // namespace velquor
