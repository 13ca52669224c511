#pragma once
// TfrmNjfgz_plxg ("批量修改"): one change for every ticked row: the new wage by a percentage ("按比率")
// or a fixed amount ("按固定金额"), and, where the kind has them, the effective months. On "确定" the
// caller's batch parameters are filled.

#include <memory>
#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frmNjfgz_plxg_members.h"
#include "host/njfgz_intf.h"

namespace velquor {

class WageMonthField;

class TfrmNjfgz_plxg : public dialogs::Tfrm_CustomedDlg, public forms::frmNjfgz_plxgMembers {
public:
  explicit TfrmNjfgz_plxg(vcl::TComponent* owner);
  ~TfrmNjfgz_plxg() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing: the service that reads amounts and months, and whether months are asked.
  void Prepare(host::InjfgzIntf* wages, bool showMonths);
  // After OK: the parameters as the service takes them.
  void FillParams(host::IWageBatchParams& params) const;

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void cbbUpdateTypeChange(vcl::TObject* sender);
  void edtJfgzEnter(vcl::TObject* sender);
  void edtJfgzExit(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void dtSxnySelectDate(vcl::TObject* sender, double date, bool& canSelect);
  void dtSxnyzSelectDate(vcl::TObject* sender, double date, bool& canSelect);

protected:
  void LoadLayout() override;
  // A typed amount (trimmed, "," removed) as the kind's service reads it.
  virtual bool ParseAmount(const std::string& text, double& amount);

private:
  bool FixedAmount() const;
  bool MonthPicked(WageMonthField& field, double date);
  bool Validate();

  rtl::ComPtr<host::InjfgzIntf> wages_;
  bool showMonths_ = true;
  std::unique_ptr<WageMonthField> monthFrom_;
  std::unique_ptr<WageMonthField> monthTo_;
};

// True on "确定", the parameters (made by the service when null) filled.
bool ShowNjfgz_plxg(host::InjfgzIntf& wages, rtl::ComPtr<host::IWageBatchParams>& params, bool showMonths);

}  // namespace velquor
