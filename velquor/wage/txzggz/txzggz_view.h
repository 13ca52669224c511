#pragma once
// TfrmTxzggz ("缴费工资调整", view "mirex_view_01-03-01-14"): the retired employees' wage declaration for
// one effective year, chosen at start. Each staged row is one wage line of a retiree (agency, unit
// number, person number, insurance type) with the wage the user types. Lines are added one person at a
// time, for all retirees at once, or imported; ticked lines are deleted, changed together, exported and
// submitted. Every start empties the staged lines and queries nothing.

#include <string>

#include "forms/frmTxzggz_members.h"
#include "host/hntxzggz_intf.h"
#include "velquor/core/page_view_base.h"
#include "velquor/wage/txzggz/retiree_wage_search.h"

namespace controls {
class TPopControl;
}  // namespace controls

namespace velquor {

class TWagePersonGrid;

inline constexpr char kTxzggzMenuCode[] = "01-03-01-14";

class TfrmTxzggz : public Tfrm_PageViewBase, public forms::frmTxzggzMembers {
public:
  TfrmTxzggz(vcl::TComponent* owner, const std::string& params);
  explicit TfrmTxzggz(vcl::TComponent* owner) : TfrmTxzggz(owner, "") {}
  ~TfrmTxzggz() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSubmitClick(vcl::TObject* sender);
  void btnDeleteClick(vcl::TObject* sender);
  void btnBatchUpdateClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  void btnExportTxzgClick(vcl::TObject* sender);
  void btnSearchAddClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void ppAddPopSelect(const std::string& entry);
  // aPointer: a person of the last search.
  void edtXmCompleteSelect(vcl::TObject* sender, void* aPointer);
  void lblExpandClick(vcl::TObject* sender);
  void pnlTopPaint(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;
  void ApplyPageSize() override;
  void CanCloseQuery(vcl::TObject* sender, bool& canClose) override;

  TWagePersonGrid& Grid() { return *grid_; }
  controls::TPopControl& AddMenu() { return *ppAdd_; }
  // The query: a new condition for the pager, the picked person, agency and unit number; the count; page 1.
  void Query();
  // The export of the ticked lines: 1 done, 0 cancelled, -1 failed with the reason.
  int ExportTicked(std::string& failure);

private:
  void BuildToolbar();
  void FillAgencies();
  void FillUnitNumbers();
  void SetRowActionsEnabled(bool enabled);
  bool WageEdited(int row, std::string& text);
  int32_t ShownRows() const;
  rtl::ComPtr<host::Ihntxzggz_items> TickedRows() const;
  void CloseSelf();
  // txzggz_actions.cpp
  void Start();
  bool ConfirmClearing();
  void AddAllRetirees();
  void StagePickedPerson();
  void ChangeTicked(host::Ihntxzggz_items& rows, host::IWageBatchParams& params);
  void ExportErrorRows();

  TWagePersonGrid* grid_ = nullptr;
  controls::TPopControl* ppAdd_ = nullptr;
  rtl::ComPtr<host::IhntxzggzIntf> wages_;
  rtl::ComPtr<host::Ihntxzggz_items> pageRows_;
  rtl::ComPtr<host::Ihntxzggz_items> errorRows_;
  rtl::ComPtr<host::Ihntxzggz_qc> condition_;
  RetireeSearchState search_;
  rtl::ComPtr<host::Ihntxzggz_ry3item> picked_;
  bool expanded_ = true;
};

}  // namespace velquor
