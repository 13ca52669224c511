#pragma once
// TfrmHdsbryxx ("人员信息"): the persons behind one levy item, or behind the items merged into one cell,
// filtered by name and document, page by page, and exported to a workbook. Shown modally by the
// declaration views.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/rcsb_mx_intf.h"
#include "velquor/core/page_dlg_base.h"
#include "velquor/declaration/hdsbryxx_columns.h"

namespace grid {
class TVirtualStringTree;
}
namespace controls {
class TNuvComboBox;
class TNuvEdit;
class TNuvSpeedButton;
}  // namespace controls

namespace velquor {

using RcsbMxList = std::vector<rtl::ComPtr<host::IRcsbMx>>;

class TfrmHdsbryxx : public TFrmPageDlgBase {
public:
  explicit TfrmHdsbryxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TNuvEdit* edtXm = nullptr;
  controls::TNuvComboBox* cbbZjlx = nullptr;
  controls::TNuvEdit* edtZjhm = nullptr;
  controls::TNuvSpeedButton* btnSearch = nullptr;
  controls::TNuvSpeedButton* btnReset = nullptr;
  controls::TNuvSpeedButton* btnExport = nullptr;
  grid::TVirtualStringTree* vstRyxx = nullptr;

  // Single mode: one item; several: the items of a merged cell.
  void SetItem(host::IRcsbMx* item, int state);
  void SetItems(const RcsbMxList& items);

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);
  bool GotoPage(int32_t page) override;

  const nlohmann::json& Condition() const { return condition_; }
  const nlohmann::json& Rows() const { return rows_; }
  // The text the list shows in a cell of the current page.
  std::string CellText(int row, int column) const;
  bool ReductionColumnsShown() const;

private:
  void SetUpColumns();
  void BuildCondition();
  int64_t CountRows();
  // The rows of a page; -1, -1 for all rows.
  nlohmann::json LoadRows(int32_t page, int32_t size);
  // The list export (hdsbryxx_export.cpp).
  std::string ProposedExportName();
  bool ExportToXls(const std::string& file, const nlohmann::json& rows, std::string& error);

  RcsbMxList items_;
  bool several_ = false;
  int state_ = -1;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json rows_ = nlohmann::json::array();
  std::unique_ptr<RyxxRowTexts> names_;
};

void ShowHdsbryxxForItem(host::IRcsbMx* item, int state, int recordId);
void ShowHdsbryxxForItems(const RcsbMxList& items);

}  // namespace velquor
