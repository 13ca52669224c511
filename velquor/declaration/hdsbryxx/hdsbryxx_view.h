#pragma once
// TfrmHdsbryxx ("人员信息"): the persons behind one levy item, or behind the items merged into one cell,
// filtered by name and document, page by page, and exported to a workbook. Shown modally by the
// declaration views; its menu code opens it without an item (hdsbryxx_menu_view.h).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/frmHdsbryxx_members.h"
#include "host/rcsb_mx_intf.h"
#include "velquor/core/page_dlg_base.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_columns.h"
#include "velquor/widgets/pop_list.h"

namespace controls {
class TPopControl;
}  // namespace controls
namespace vcl {
class TPopupMenu;
}

namespace report {
class TfrxReport;
}

namespace velquor {

struct RyxxPrintTotals;
using RcsbMxList = std::vector<rtl::ComPtr<host::IRcsbMx>>;

class TfrmHdsbryxx : public TFrmPageDlgBase, public forms::frmHdsbryxxMembers {
public:
  explicit TfrmHdsbryxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Beside 打印 the export is a drop-down of the list and the PDF form; alone it is the plain list export.
  controls::TPopControl* btnExportEx = nullptr;
  vcl::TPopupMenu* pmExport = nullptr;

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
  // Single mode: all persons of the item to the printed form (kind 0) or a PDF (1); more than 1000 go to
  // the Excel form instead (hdsbryxx_print.cpp).
  void btnPrintClick(vcl::TObject* sender);
  void PDF1Click(vcl::TObject* sender);

  // The declared record the printed form names (its acceptance facts and office); -1 for none.
  void SetRecordId(int recordId);
  void PrintRymx(int kind, const nlohmann::json& rows, const std::string& sjly);
  // Asks for a file and writes the Excel form; doExportAsPrint writes it into a copy of the template.
  void ExportAsPrint(const nlohmann::json& rows);
  bool doExportAsPrint(const std::string& file, std::string& error, const nlohmann::json& rows);

  const nlohmann::json& Condition() const { return condition_; }
  const nlohmann::json& Rows() const { return rows_; }
  // The text the list shows in a cell of the current page.
  std::string CellText(int row, int column) const;
  bool ReductionColumnsShown() const;
  bool PrintOffered() const;

private:
  void SetUpColumns();
  void CreateExportMenu();
  void BuildCondition();
  int64_t CountRows();
  // The rows of a page; -1, -1 for all rows.
  nlohmann::json LoadRows(int32_t page, int32_t size);
  // The list export (hdsbryxx_export.cpp).
  std::string ProposedExportName();
  bool ExportToXls(const std::string& file, const nlohmann::json& rows, std::string& error);

  void PrintPersons(int kind);
  void FillPersonsMemos(report::TfrxReport& report, const RyxxPrintTotals& totals, bool reductions, bool area46);

  RcsbMxList items_;
  int recordId_ = -1;
  nlohmann::json record_ = nlohmann::json::object();
  std::string sealPicture_;
  bool several_ = false;
  int state_ = -1;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json rows_ = nlohmann::json::array();
  std::unique_ptr<RyxxRowTexts> names_;
  TPopList exportList_;
};

void ShowHdsbryxxForItem(host::IRcsbMx* item, int state, int recordId);
void ShowHdsbryxxForItems(const RcsbMxList& items);

}  // namespace velquor
