#pragma once
// TfrmNjfgzDglr_syfqe_axz ("添加单个职工"): one employee's smaller first-month wages per insurance type,
// staged in the first-month by-type service. The picked person's insured types are listed; a type with a
// first-month wage takes a new wage, one without is grey (a click tells why). Empty wages are sent as -1.

#include <memory>
#include <string>
#include <vector>

#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgzDglr_syfqe_axz_members.h"
#include "host/njfgz_syfqe_intf.h"

namespace controls {
class TStringListW;
}  // namespace controls
namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TfrmNjfgzDglr_syfqe_axz : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgzDglr_syfqe_axzMembers {
public:
  explicit TfrmNjfgzDglr_syfqe_axz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnSaveClick(vcl::TObject* sender);
  void btnSaveContinueClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  // aPointer: a by-type person of the last search's results.
  void edtXmCompleteSelect(vcl::TObject* sender, void* aPointer);

  std::unique_ptr<controls::TStringListW> SearchPersons(const std::string& typed, bool byName);
  grid::TAdvStringGrid& Grid() { return *grid_; }
  bool HasPickedPerson() const { return static_cast<bool>(picked_); }

protected:
  void LoadLayout() override;

private:
  void Clear();
  void ShowEntries();
  rtl::ComPtr<host::Injfgz_xzsxnyItem> EntryAt(int row) const;
  bool SavePerson();

  rtl::ComPtr<host::Injfgz_syfqe_axzIntf> wages_;
  rtl::ComPtr<host::Injfgz_rc_axzRowsIntf> rows_;
  rtl::ComPtr<host::Injfgz_rykzItems> results_;
  rtl::ComPtr<host::Injfgz_rykzItem> picked_;
  std::vector<rtl::ComPtr<host::Injfgz_xzsxnyItem>> entries_;
  grid::TAdvStringGrid* grid_ = nullptr;
};

// True when the dialog closed with "保存".
bool ShowNjfgzDglr_syfqe_axz();

}  // namespace velquor
