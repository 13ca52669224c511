#pragma once
// TfrmNjfgzDglr_syfqe_ary ("添加单个职工"): one employee's smaller first-month wage, staged in the
// first-month by-person service. The person is picked from the name or id-number search and must have a
// declared first-month wage, which the dialog shows with its month; only the new wage is typed.
// "保存并继续" stays open for the next person.

#include <memory>
#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgzDglr_syfqe_ary_members.h"
#include "host/njfgz_syfqe_intf.h"

namespace controls {
class TStringListW;
}  // namespace controls

namespace velquor {

class TfrmNjfgzDglr_syfqe_ary : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgzDglr_syfqe_aryMembers {
public:
  explicit TfrmNjfgzDglr_syfqe_ary(vcl::TComponent* owner);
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

  // The suggestions of a search box, each with its person as object.
  std::unique_ptr<controls::TStringListW> SearchPersons(const std::string& typed, bool byName);
  bool HasPickedPerson() const { return static_cast<bool>(picked_); }

protected:
  void LoadLayout() override;

private:
  void ResetInput();
  bool SaveRow();

  rtl::ComPtr<host::Injfgz_syfqe_aryIntf> wages_;
  rtl::ComPtr<host::Injfgz_ryItems> results_;
  rtl::ComPtr<host::Injfgz_ryItem> picked_;
};

// True when the dialog closed with "保存".
bool ShowNjfgzDglr_syfqe_ary();

}  // namespace velquor
