#pragma once
// TfrmNjfgz_syfqe_axz ("缴费工资申报", view "mirex_view_01-03-01-13"): the first-month wage declaration by
// insurance type, the by-person view's twin. One row per staged employee, one column per insurance type
// of the unit: a type without a first-month wage is grey and cannot take a new wage. Every start empties
// the staged list; a failed pre-submit check always lists the refused rows. "按人员申报" opens the
// by-person view without its start checks.

#include <string>

#include "forms/frmNjfgz_syfqe_axz_members.h"
#include "host/njfgz_syfqe_intf.h"
#include "velquor/wage/first_month/first_month_view_base.h"

namespace velquor {

class TFirstMonthTypeGrid;

inline constexpr char kNjfgzSyfqeAxzMenuCode[] = "01-03-01-13";

class TfrmNjfgz_syfqe_axz : public TFirstMonthViewBase, public forms::frmNjfgz_syfqe_axzMembers {
public:
  TfrmNjfgz_syfqe_axz(vcl::TComponent* owner, const std::string& params);
  explicit TfrmNjfgz_syfqe_axz(vcl::TComponent* owner) : TfrmNjfgz_syfqe_axz(owner, "") {}
  ~TfrmNjfgz_syfqe_axz() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnSubmitClick(vcl::TObject* sender) override;
  void btnDeleteClick(vcl::TObject* sender) override;
  void btnDglrClick(vcl::TObject* sender) override;
  void rbAryMouseDown(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  TFirstMonthTypeGrid& TypeGrid() { return *grid_; }

protected:
  host::InjfgzIntf& Kind() override { return *wages_; }
  void Start() override;
  int32_t CountStaged(host::Injfgz_qc* condition) override { return rows_->CountStagedTypeRows(condition); }
  int32_t ShownRows() const override { return pagePersons_ ? pagePersons_->GetCount() : 0; }
  std::string PickedPersonId() const override { return pick_.PickedId(); }
  void StagePickedPerson() override { rows_->SaveSingleTypeRow(pick_.Picked()); }
  void ForgetPickedPerson() override { pick_.Reset(); }

private:
  bool WageEdited(int person, int type, std::string& text);
  rtl::ComPtr<host::Injfgz_rykzItems> CollectCheckedPersons() const;
  void ExportErrorRows();

  TFirstMonthTypeGrid* grid_ = nullptr;
  rtl::ComPtr<host::Injfgz_syfqe_axzIntf> wages_;
  rtl::ComPtr<host::Injfgz_rc_axzRowsIntf> rows_;
  rtl::ComPtr<host::Injfgz_rykzItems> pagePersons_;
  rtl::ComPtr<host::Injfgz_ryItems> errorRows_;
  TWageTypePersonPick pick_;
};

}  // namespace velquor
