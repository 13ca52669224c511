#pragma once
// TfrmEditBsryxx ("办事人员信息编辑"): adds a tax-handling staff member or changes the listed one, either
// only after an SMS code to the member's mobile number was confirmed; every save also stores the
// company's mobile-login switch. EditStaffMember runs it once.

#include <memory>

#include "common/intf/bsryxx_intf.h"
#include "dialogs/custom_dlg_new.h"
#include "forms/frmEditBsryxx_members.h"
#include "ostrane/staff/staff_entry.h"
#include "rtl/com_ptr.h"

namespace ostrane {

class TfrmEditBsryxx : public dialogs::Tfrm_CustomDlgNew, public forms::frmEditBsryxxMembers {
public:
  explicit TfrmEditBsryxx(vcl::TComponent* owner);
  ~TfrmEditBsryxx() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnHQYZMClick(vcl::TObject* sender);
  void tmrCountdownTimer(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  // The list, positioned on the member to change unless adding.
  rtl::ComPtr<common::IBsryxxInf> staff;
  bool adding = false;

protected:
  void LoadLayout() override;

private:
  void ShowListedMember();
  bool SaveMember(const std::string& djxh, std::string& error);

  std::unique_ptr<TStaffEntry> entry_;
  std::string bsryId_;
};

// Shows the editor modally; true when it closed with "确定" (the member was saved).
bool EditStaffMember(common::IBsryxxInf* staff, bool add);

}  // namespace ostrane
