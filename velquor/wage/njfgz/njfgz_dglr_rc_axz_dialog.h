#pragma once
// TfrmNjfgzDglr_rc_axz ("添加单个职工"): one new hire's wages by insurance type, staged in the new-hire
// by-type wage service. The person is picked from the name or id-number search and must be a new hire;
// the grid then holds a row per insured type (wage, effective months, and the fee amounts where the
// kind shows them). "保存并继续" empties the boxes and the grid for the next person. The annual by-type
// dialog derives from it (the protected hooks): no months, no new-hire test.

#include <memory>
#include <string>
#include <vector>

#include "common/grid_columns.h"
#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgzDglr_rc_axz_members.h"
#include "host/njfgz_intf.h"
#include "host/njfgz_type_rows_intf.h"
#include "velquor/wage/wage_person_search.h"

namespace controls {
class TStringListW;
}  // namespace controls
namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TfrmNjfgzDglr_rc_axz : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgzDglr_rc_axzMembers {
public:
  explicit TfrmNjfgzDglr_rc_axz(vcl::TComponent* owner);
  ~TfrmNjfgzDglr_rc_axz() override;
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

protected:
  void LoadLayout() override;
  virtual rtl::ComPtr<host::InjfgzIntf> OpenKind();
  virtual bool WithMonths() const { return true; }
  virtual const char* GridSection() const;
  // Whether the picked person may be declared here (the new-hire test).
  virtual bool MayPick(host::Injfgz_rykzItem& person);
  // After the service took the new wage: whether it is kept.
  virtual bool KeepsNewWage(host::Injfgz_xzsxnyItem&) { return true; }
  // Whether the service checks each typed wage (the adjustment's does not).
  virtual bool ChecksEachWage() const { return true; }
  // One insured type's checks before saving; skipped when the type is left out of the declaration.
  virtual bool ValidateEntry(host::Injfgz_xzsxnyItem& entry, bool& skipped);
  // The service's check of the whole person.
  virtual bool ValidatesPerson() const { return true; }
  virtual void AdjustQuery(WagePersonQuery&) {}
  host::InjfgzIntf& Kind() { return *wages_; }
  bool ShowsFees() const { return showsFees_; }
  // Set from the start of a save until the reset.
  bool Saving() const { return saving_; }
  // Whether the fee columns start at their default width whatever width the user left them at.
  virtual bool ResetsFeeWidths() const { return false; }
  // Whether the reset after "保存并继续" keeps the person picked, so that a further save stages it again.
  virtual bool ResetKeepsPerson() const { return false; }

private:
  enum Column { kType, kWage, kMonthFrom, kMonthTo, kUnitFee, kPersonalFee };

  Column ColumnAt(int col) const;
  void Clear();
  void ShowEntries();
  // Saving needs a picked person.
  void EnableSaveButtons();
  // The picked person's insured entries, in its order.
  std::vector<rtl::ComPtr<host::Injfgz_xzsxnyItem>> InsuredEntries() const;
  bool Editable(int col, int row);
  bool CellEdited(int col, int row, std::string& text);
  bool MonthEdited(host::Injfgz_xzsxnyItem& entry, bool firstMonth, std::string& text);
  static rtl::ComPtr<host::IWageFeeOption> FeeOptionAt(host::Injfgz_xzsxnyItem& entry, Column col);
  static std::string TakeFeeLine(host::IWageFeeOption& option, const std::string& line);
  // The combo editor of a fee cell picked a line.
  void FeeChosen(int gridCol, int row, const std::string& line);
  bool ValidatePerson();
  bool SavePerson();
  rtl::ComPtr<host::Injfgz_xzsxnyItem> EntryAt(int row) const;

  rtl::ComPtr<host::InjfgzIntf> wages_;
  rtl::ComPtr<host::Injfgz_rc_axzRowsIntf> rows_;
  rtl::ComPtr<host::Injfgz_rykzItems> results_;
  rtl::ComPtr<host::Injfgz_rykzItem> picked_;
  std::vector<rtl::ComPtr<host::Injfgz_xzsxnyItem>> entries_;
  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<common::TGridTitle> titles_;
  bool showsFees_ = false;
  bool saving_ = false;
};

// True when the dialog closed with "保存".
bool ShowNjfgzDglr_rc_axz();

}  // namespace velquor
