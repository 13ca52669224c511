#pragma once
// Tfrm_CancelDwckzh ("删除"): confirms the deletion of a deposit account, with an optional cancellation date.

#include <optional>

#include "dialogs/customed_dlg.h"
#include "forms/frm_CancelDwckzh_members.h"
#include "rtl/date_time.h"

namespace velquor {

class Tfrm_CancelDwckzh : public dialogs::Tfrm_CustomedDlg, public forms::frm_CancelDwckzhMembers {
public:
  explicit Tfrm_CancelDwckzh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  // No date while the edit is empty or shows its placeholder.
  std::optional<rtl::TDateTime> Cancelled() const;

protected:
  void LoadLayout() override;
};

}  // namespace velquor
