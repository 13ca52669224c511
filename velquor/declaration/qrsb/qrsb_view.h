#pragma once
// TFrmHdsb_Qrsb ("确认申报", menu code 01-04-01-06): the company's undeclared items downloaded under kind 5,
// queried, sorted and grouped, chosen a group at a time, offset against the deductible balances and then
// declared through the submit-confirm dialog, with the results fetched after a count-down.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmHdsb_Qrsb_members.h"
#include "host/hdsb_mgr_intf.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"
#include "velquor/declaration/decl_criteria.h"
#include "velquor/declaration/deductible_offsets.h"
#include "velquor/declaration/hdsbryxx/item_grid_view.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TInputCombobox;

inline constexpr char kQrsbMenuCode[] = "01-04-01-06";
inline constexpr int kQrsbSbms = 5;

class TFrmHdsb_Qrsb : public Tfrm_ViewBase,
                      public vcl::TLayoutBindings,
                      public forms::FrmHdsb_QrsbMembers,
                      public ItemGridView {
public:
  TFrmHdsb_Qrsb(vcl::TComponent* owner, const std::string& params);
  explicit TFrmHdsb_Qrsb(vcl::TComponent* owner) : TFrmHdsb_Qrsb(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnDownloadClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void btnCkkdjyeClick(vcl::TObject* sender);
  // Submission and its results (qrsb_submit.cpp).
  void btnTjsbClick(vcl::TObject* sender);
  // All employees' undeclared details (qrsb_details.cpp).
  void btnAllZgmxClick(vcl::TObject* sender);
  // The checked rows to a copy of the generic workbook (qrsb_export.cpp).
  void btnExportYclxxClick(vcl::TObject* sender);

  // State, as the tests read it.
  TInputCombobox* ZjtzlshBox() const { return cbbZjtzlsh_; }
  bool Ascending() const { return ascending_; }
  bool DeregistrationAnswered() const { return deregistrationAnswered_; }
  const DeductibleBalances& Balances() const { return balances_; }
  // Every declaration submitted since the view was created.
  const nlohmann::json& Results() const { return results_; }

private:
  // Loading (qrsb_load.cpp).
  void Refresh(bool deregistration);
  bool ReportDownload(int32_t result, bool deregistration);
  void ResetCriteria();
  bool RunDeregistrationChecks(const QrsbCriteria& criteria);
  void Query();
  void SortAndFill();
  void QueryBalances();
  void PlaceBalanceButton();
  bool OffsetsOn() const;
  // The grid (qrsb_grid.cpp).
  void CreateGrid();
  void SetUpColumns();
  void PrepareRows() override;
  void WriteRow(int row, host::IRcsbMx& item, HdsbRowNames& names) override;
  void SetUpCellEvents();
  ItemGridTotals TotalsControls() override;
  void ClickCell(int row, int col) override;
  void EditOffsetCell(int row, std::string& value);
  // Details and remarks (qrsb_details.cpp).
  void ClickPersons(int row);
  void ClickRemark(int row);
  // Submission (qrsb_submit.cpp).
  void AfterSubmission();
  void CloseAndOpenRecords();

  rtl::ComPtr<host::IHdsbMgr> Manager() const;

  TInputCombobox* cbbZjtzlsh_ = nullptr;
  DeclCriteriaControls criteria_;
  nlohmann::json results_ = nlohmann::json::array();
  bool deregistrationSwitch_ = false;
  bool deregistrationAnswered_ = false;
  bool ascending_ = true;
  bool showXzlx_ = false;
  std::string offsetSwitch_;
  DeductibleBalances balances_;
  nlohmann::json balanceData_ = nlohmann::json::array();
  std::map<std::string, Cents> remaining_;
};

}  // namespace velquor
