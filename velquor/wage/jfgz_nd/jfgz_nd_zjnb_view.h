#pragma once
// TfrmJfgz_Nd_Zjnb ("老员工年度工资申报", view "mirex_view_01-03-01-07"): the annual contribution wages of
// existing employees (insured in earlier years, with insurance types still valid this contribution
// year), one row per employee and effective period, kept by the regional annual wage service. A public
// institution declares establishment staff, non-establishment staff and retirees apart, establishment
// staff and retirees with a social and a medical wage; regional switches add last year's wages beside
// the wages to declare and offer taking them over in one step. Disability-allowance rows are shown but
// never declared.

#include <cstddef>
#include <string>
#include <vector>

#include "forms/frmJfgz_Nd_Zjnb_members.h"
#include "host/jfgz_nd_zjnb_intf.h"
#include "velquor/core/page_view_base.h"
#include "velquor/wage/existing_annual_rules.h"
#include "velquor/wage/tick_wage_grid.h"

namespace controls {
class TNuvSpeedButton;
class TPopControl;
}  // namespace controls

namespace velquor {

inline constexpr char kJfgzNdZjnbMenuCode[] = "01-03-01-07";
inline constexpr char kJfgzNdZjnbPlaceholder[] = "请输入姓名/证件号码";
// The system parameter keeping the data stamp of the last preparation: this prefix and the competent
// tax authority's code.
inline constexpr char kJfgzNdZjnbStampPrefix[] = "ndjf_zjnb_";

class TfrmJfgz_Nd_Zjnb : public Tfrm_PageViewBase, public forms::frmJfgz_Nd_ZjnbMembers {
public:
  // A: a unit that is no public institution; B establishment staff, BA non-establishment staff, BB retirees.
  enum class Grid { A, B, BA, BB };

  TfrmJfgz_Nd_Zjnb(vcl::TComponent* owner, const std::string& params);
  explicit TfrmJfgz_Nd_Zjnb(vcl::TComponent* owner) : TfrmJfgz_Nd_Zjnb(owner, "") {}
  ~TfrmJfgz_Nd_Zjnb() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnImportClick(vcl::TObject* sender);
  void ppAddPopSelect(const std::string& entry);
  void ppExportPopSelect(const std::string& entry);
  void btnSubmitClick(vcl::TObject* sender);
  void btnSubmitAllClick(vcl::TObject* sender);
  void cbxCbrylxChange(vcl::TObject* sender);
  void edtZGXXEnter(vcl::TObject* sender);
  void edtZGXXExit(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);

  bool GotoPage(int32_t page) override;

  TTickWageGrid& GridOf(Grid grid) { return *grids_[static_cast<int>(grid)]; }
  // The grid of the person type.
  TTickWageGrid& CurrentGrid();
  // "" for a unit that is no public institution, else "1", "2" or "3".
  const std::string& TypeCode() const { return typeCode_; }
  // Social and medical wages: establishment staff and retirees.
  bool SplitMode() const { return typeCode_ == "1" || typeCode_ == "3"; }
  // 0 when a last-year column of the mode is shown, else 1.
  int TemplateMode() const;
  const existing_annual::GridColumns& Columns() const;
  controls::TPopControl& AddMenu() { return *ppAdd_; }
  controls::TPopControl& ExportMenu() { return *ppExport_; }

private:
  // jfgz_nd_zjnb_view.cpp
  void Start();
  bool InitData();
  void SetUp();
  void SetUpPersonTypes();
  void BuildGrids();
  void BuildToolbar(bool importMenu);
  void InitUI();
  void Search();
  void ShowTotals();
  void CloseSelf();
  std::string FilterText() const;
  // jfgz_nd_zjnb_cells.cpp
  host::ExistingAnnualWageRow* PageRow(int row);
  const host::ExistingAnnualWageRow* PageRow(int row) const;
  RowBox BoxOf(const host::ExistingAnnualWageRow& row) const;
  bool EditCell(int col) const;
  bool CanEdit(int col, int row) const;
  std::string CellHint(int col, int row) const;
  bool WageEdited(int col, int row, std::string& text);
  void SetSubmitEnabled(bool enabled);
  existing_annual::ExistingAnnualRows Selection();
  // jfgz_nd_zjnb_actions.cpp
  void Submit(const existing_annual::ExistingAnnualRows& rows, controls::TNuvSpeedButton& button);
  void ImportFile();
  void ApplyLastYearWages();
  // True when written or cancelled; false with the reason of the failure (possibly empty).
  bool Export(bool all, std::string& failure);

  TTickWageGrid* grids_[4] = {};
  controls::TPopControl* ppAdd_ = nullptr;
  controls::TPopControl* ppExport_ = nullptr;
  rtl::ComPtr<host::IJfgz_Nd_Zjnb_ServiceIntf> service_;
  host::ExistingAnnualCondition condition_;
  existing_annual::ExistingAnnualRows all_;
  std::vector<size_t> page_;  // indexes into all_
  existing_annual::LastYearColumns lastYear_;
  existing_annual::GridColumns single_, split_;
  std::string typeCode_;
  std::string threshold_;
  bool area33_ = false;
  bool expanded_ = true;
};

}  // namespace velquor
