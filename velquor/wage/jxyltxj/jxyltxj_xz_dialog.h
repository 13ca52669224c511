#pragma once
// TfrmJxyltxj_xz ("新增养老退休金"): one pension item of a retired person (name, identity document, handling
// agency, amount and validity months), checked in a fixed order and added through the pension service.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmJxyltxj_xz_members.h"
#include "host/jxyltxj_intf.h"

namespace velquor {

class TfrmJxyltxj_xz : public dialogs::Tfrm_CustomedDlg, public forms::frmJxyltxj_xzMembers {
public:
  explicit TfrmJxyltxj_xz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnSaveClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void edtYltxjEnter(vcl::TObject* sender);
  void edtYltxjExit(vcl::TObject* sender);

  // The saved item, after "保存" closed the dialog.
  rtl::ComPtr<host::Ijxyltxj_item> SavedItem() const { return saved_; }

protected:
  void LoadLayout() override;

private:
  bool CheckInput();
  bool SaveItem();

  rtl::ComPtr<host::IjxyltxjIntf> service_;
  rtl::ComPtr<host::Ijxyltxj_item> saved_;
};

// Shows the dialog; true with the saved item when it closed with OK.
bool ShowJxyltxjAdd(rtl::ComPtr<host::Ijxyltxj_item>& item);

}  // namespace velquor
