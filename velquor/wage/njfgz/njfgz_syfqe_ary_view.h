#pragma once
// TfrmNjfgz_syfqe_ary ("缴费工资申报", view "mirex_view_01-03-01-12"): the first-month wage declaration
// person by person. A unit replaces the declared wage of an employee's incomplete first month by a
// smaller one: each staged row is one employee with a first-month wage (the old wage) and its month, and
// the user types only the new wage. A normal start empties the staged rows and shows a notice; "nohint"
// skips every start check. Employees without a first-month wage cannot be taken. The radio buttons switch
// to the by-type view of the same kind.

#include <string>

#include "forms/frmNjfgz_syfqe_ary_members.h"
#include "host/njfgz_syfqe_intf.h"
#include "velquor/wage/first_month/first_month_view_base.h"

namespace velquor {

class TWagePersonGrid;

inline constexpr char kNjfgzSyfqeAryMenuCode[] = "01-03-01-12";

class TfrmNjfgz_syfqe_ary : public TFirstMonthViewBase, public forms::frmNjfgz_syfqe_aryMembers {
public:
  TfrmNjfgz_syfqe_ary(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_syfqe_ary(vcl::TComponent* owner) : TfrmNjfgz_syfqe_ary(owner, "") {}
  ~TfrmNjfgz_syfqe_ary() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender);
  void btnSubmitClick(vcl::TObject* sender) override;
  void btnDeleteClick(vcl::TObject* sender) override;
  void btnDglrClick(vcl::TObject* sender) override;
  void rbAxzMouseDown(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  TWagePersonGrid& PersonGrid() { return *grid_; }

protected:
  host::InjfgzIntf& Kind() override { return *wages_; }
  // njfgz_syfqe_ary_actions.cpp
  void Start() override;
  int32_t CountStaged(host::Injfgz_qc* condition) override { return wages_->CountStagedRows(condition); }
  int32_t ShownRows() const override { return pageRows_ ? pageRows_->GetCount() : 0; }
  std::string PickedPersonId() const override { return pick_.PickedId(); }
  void StagePickedPerson() override { wages_->SaveSingleRow(pick_.Picked()); }
  void ForgetPickedPerson() override { pick_.Reset(); }

private:
  bool WageEdited(int row, std::string& text);
  // njfgz_syfqe_ary_actions.cpp
  bool CheckDeclarationMode();
  void SwitchToTypeView(std::string params);
  rtl::ComPtr<host::Injfgz_ryItems> CollectCheckedRows() const;
  void ExportErrorRows();

  TWagePersonGrid* grid_ = nullptr;
  rtl::ComPtr<host::Injfgz_syfqe_aryIntf> wages_;
  rtl::ComPtr<host::Injfgz_ryItems> pageRows_;
  rtl::ComPtr<host::Injfgz_ryItems> errorRows_;
  TWageRowPick pick_;
  bool noHint_ = false;
};

}  // namespace velquor
