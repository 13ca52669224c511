// The conflicting wages exported: every record, not only the page shown, into a copy of the unit
// information workbook made where no file stands yet (a file that appears meanwhile is never replaced).

#include <memory>

#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "host/excel_service_intf.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/home/frm_conflict_jfgz.h"
#include "velquor/payment/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kProposedName[] = "缴费工资异常情况.xls";
constexpr char kExtension[] = ".xls";

// Returns the chosen path, or "" when the dialog is cancelled.
std::string ChooseTarget() {
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.xls|*.xls");
  dialog->SetFileName(kProposedName);
  if (!dialog->Execute()) return "";
  const std::string chosen = dialog->FileName();
  // The comparison ignores case, so "a.XLS" stays as it is, while "a.xlsx" becomes "a.xlsx.xls".
  return rtl::SameText(win::ExtractFileExt(chosen), kExtension) ? chosen : chosen + kExtension;
}

std::string ExcelError(host::IExcelService& excel) {
  std::string text;
  excel.GetErrorText(text);
  return text;
}

// A cell the sheet does not deliver is skipped, and the export goes on.
void SetCell(host::IExcelCells& cells, int col, int row, const std::string& text) {
  rtl::ComPtr<host::IExcelCell> cell;
  cells.GetCell(col, row, cell);
  if (cell != nullptr) cell->SetText(text);
}

// The order must match the texts from ConflictRowTexts, because titles and values are placed by
// the same column index.
const char* const kTitles[kConflictColumnCount] = {"序号",     "姓名",     "证件类型", "证件号码", "单位编号",
                                                   "征收项目", "征收品目", "征收子目", "缴费工资", "工资有效期"};

// "" when written, else the failure's text.
std::string WriteRecords(host::IExcelService& excel, const nlohmann::json& records, const std::string& file) {
  // The Excel service may still hold a workbook from earlier use, so that one is closed before the
  // copy is opened.
  excel.CloseWorkbook();
  if (!excel.OpenWorkbook(file)) return ExcelError(excel);
  rtl::ComPtr<host::IExcelSheet> sheet;
  excel.GetActiveSheet(sheet);
  rtl::ComPtr<host::IExcelCells> cells;
  if (sheet != nullptr) sheet->GetCells(cells);
  if (cells == nullptr) return ExcelError(excel);
  // Blanks the template's whole title row first: it may be wider than our columns, and leftover
  // titles would stand over empty cells.
  for (int col = 0; col < sheet->GetColumnCount(); ++col) SetCell(*cells, col, 0, "");
  for (int col = 0; col < kConflictColumnCount; ++col) SetCell(*cells, col, 0, kTitles[col]);
  for (size_t index = 0; index < records.size(); ++index) {
    // Row 0 holds the titles, so record 0 goes to row 1 and is numbered 1.
    const auto texts = ConflictRowTexts(records[index], static_cast<int64_t>(index) + 1);
    for (int col = 0; col < kConflictColumnCount; ++col) {
      SetCell(*cells, col, static_cast<int>(index) + 1, texts[static_cast<size_t>(col)]);
    }
  }
  return excel.SaveWorkbook("") ? std::string() : ExcelError(excel);
}

}  // namespace

void TFrmConflictJfgz::btnExportClick(vcl::TObject*) {
  const std::string file = ChooseTarget();
  if (file.empty()) return;
  // An early answer for the user; CopyToNewFile checks again when the file is really created.
  if (win::FileExists(file)) {
    common::GetIUIService()->ShowWarning(rtl::Format("[%s]已经存在，请选择其他文件名", {file}), 0);
    return;
  }
  ExportToFile(file);
}

// Copies the template, fills the copy and reports the outcome. True is returned only after the
// success message; each failure shows its own warning.
bool TFrmConflictJfgz::ExportToFile(const std::string& file) {
  auto ui = common::GetIUIService();
  const std::string source = VoucherTemplatePath(kConflictExportTemplate);
  if (!win::FileExists(source)) {
    ui->ShowWarning(rtl::Format("[%s]不存在", {source}), 0);
    return false;
  }
  auto excel = common::GetIExcelService();
  std::string failure;
  try {
    // False means the file has appeared since the check in btnExportClick. Nothing has been opened
    // yet, so returning without closing a workbook is right here.
    if (!common::CopyToNewFile(source, file)) {
      ui->ShowWarning(rtl::Format("[%s]已经存在，请选择其他文件名", {file}), 0);
      return false;
    }
    failure = WriteRecords(*excel, records_, file);
  } catch (const std::exception& e) {
    // An exception from copying or writing joins the ordinary failure path, so the workbook is
    // still closed and one warning covers both.
    failure = e.what();
  }
  try {
    // Runs after success and failure alike, before the message box, so the file is not held open
    // while the user reads it.
    excel->CloseWorkbook();
  } catch (const std::exception&) {
    // Closing is tidying up; its failure changes nothing of the export.
  }
  if (!failure.empty()) {
    ui->ShowWarning("导出失败：" + failure, 0);
    return false;
  }
  ui->ShowInfo("导出成功", 0);
  return true;
}

}  // namespace velquor
