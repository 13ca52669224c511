#pragma once
// TFrmHdsbMx ("申报明细"): one stored declaration's items in the assessed declaration view, read-only, with
// printing when the record allows it.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmHdsbMx_members.h"

namespace velquor {

class TfrmHdsbbbtx;

class TFrmHdsbMx : public dialogs::Tfrm_CustomedDlg, public forms::FrmHdsbMxMembers {
public:
  explicit TFrmHdsbMx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The embedded view, made on the record and shown in pnlForm.
  void Embed(int recordId, int sbms, int printFlag, const std::string& yzpzxh);
  TfrmHdsbbbtx* View() const { return view_; }

protected:
  void LoadLayout() override;

private:
  TfrmHdsbbbtx* view_ = nullptr;
};

// The modal detail dialog of a declaration record (its "ID", "sbms", print flag and "yzpzxh").
void ShowHdsbMx(int recordId, int sbms, int printFlag, const std::string& yzpzxh);

}  // namespace velquor
