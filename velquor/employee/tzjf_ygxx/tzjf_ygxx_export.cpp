// The stopped employees' workbook: the ticked rows of the page, or every employee of the query.

#include "common/service_accessors.h"
#include "grid/adv_string_grid.h"
#include "host/employee_service_intf.h"
#include "office/workbook.h"
#include "velquor/core/export_target.h"
#include "velquor/employee/employee_sheet.h"
#include "velquor/employee/tzjf_ygxx/tzjf_ygxx_view.h"
#include "velquor/employee/ygcbxx_rows.h"
#include "common/wait_hint.h"

namespace velquor {

// Looks only at the loaded page; grid row 0 is the header, so the tick for rows_[index] sits in
// grid row index + 1.
nlohmann::json TFrmTzjfYgxx::SelectedRows() const {
  nlohmann::json selected = nlohmann::json::array();
  for (size_t index = 0; index < rows_.size(); ++index) {
    bool checked = false;
    if (grid_->GetCheckBoxState(0, static_cast<int>(index) + 1, checked) && checked) selected.push_back(rows_[index]);
  }
  return selected;
}

void TFrmTzjfYgxx::ExportClicked(bool selectedOnly) {
  auto ui = common::GetIUIService();
  if (selectedOnly && SelectedRows().empty()) {
    ui->ShowWarning("请先选择要导出的职工。", 0);
    return;
  }
  if (!selectedOnly && rows_.empty()) {
    ui->ShowWarning("没有数据可以导出。", 0);
    return;
  }
  const std::string target = ChooseXlsxTarget("停止缴费职工清单.xlsx");
  if (target.empty() || !CopyTemplateToNew(GenericExportTemplate(), target)) return;
  // Export hands a std::exception back as text instead of letting it through, so the view is
  // enabled again after such a failure too.
  SetEnabled(false);
  std::string error;
  {
    // Scoped so that the hint is gone before the result box appears.
    common::TWaitHint hint("正在导出，请稍候");
    error = Export(selectedOnly, target);
  }
  SetEnabled(true);
  if (error.empty()) ui->ShowInfo("导出成功", 0);
  else ui->ShowWarning("导出失败：" + error, 0);
}

std::string TFrmTzjfYgxx::Export(bool selectedOnly, const std::string& target) {
  try {
    // With fewer than two pages rows_ already holds every match. Seven keys at five a page make
    // two pages, so all seven are fetched again by key.
    const nlohmann::json rows = selectedOnly ? SelectedRows() : FPageCount < 2 ? rows_ : FetchRows(0, keys_.size());
    std::string error;
    // The target is already a copy of the template; it is filled and saved over itself.
    auto book = office::OpenWorkbook(target, error);
    if (!book || book->SheetCount() == 0) throw rtl::Exception(error.empty() ? "没有工作表" : error);
    WriteEmployeeSheet(*book->GetSheet(0), rows, types_, [this](const nlohmann::json& employee, size_t type) {
      return StopDateCell(employee, types_[type]);
    });
    if (!book->SaveAs(target, error)) throw rtl::Exception(error);
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace velquor
