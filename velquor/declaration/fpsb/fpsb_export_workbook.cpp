// The add/export dialog's workbook: a new copy of the export template with the last query's condition
// in rows 1 to 4 and each ticked employee once from row 6, as the kept list's import reads it back.

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "host/excel_service_intf.h"
#include "host/typed_tables_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/core/export_target.h"
#include "velquor/declaration/fpsb/fpsb_columns.h"
#include "velquor/declaration/fpsb/fpsb_export_dialog.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/sheet_cells.h"
#include "velquor/core/payment_names.h"
#include "win/path.h"

namespace velquor {

namespace {

// SetSheetCell takes column, then row, both counted from 0 (the failure list puts its header in
// row 0), so the first employee lands on the seventh row of the sheet.
constexpr int kFirstEmployeeSheetRow = 6;

// A copy that cannot be written (no such folder) fails like one that finds the file taken.
bool CopiedToNewFile(const std::string& source, const std::string& target) {
  try {
    // False here and an exception below end alike, so the caller needs a single failure message;
    // only the exception leaves a trace in the log.
    return common::CopyToNewFile(source, target);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmFpsbExport.DoExportData]") + e.what());
    return false;
  }
}

}  // namespace

void TfrmFpsbExport::btnExportClick(vcl::TObject*) {
  RunLogged("[TfrmFpsbExport.DoExportData]", [this] { DoExportData(); });
}

void TfrmFpsbExport::DoExportData() {
  // Taken before any file is touched: with nothing ticked the export ends here and no copy of the
  // template is made.
  const rtl::ComPtr<host::IFpsbItems> selection = GetFpsbSelection();
  if (selection->GetCount() == 0) return common::Inform("请选择需要导出的职工数据。");
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  const std::string source =
      win::ResolvePathFrom("Templates\\Export\\单位社保费职工分批申报_导出模板.xlsx", folder);
  const std::string target =
      ChooseXlsxTarget("分批申报数据_大厅" + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + ".xlsx");
  if (target.empty()) return;
  // Checked before the copy so that the user learns the name is taken; a file appearing between
  // this check and the copy ends in the general failure message instead.
  if (win::FileExists(target)) return common::Inform(rtl::Format("[%s]已经存在，请选择其他文件名", {target}));
  if (!CopiedToNewFile(source, target)) return common::Inform(rtl::Format("[%s]导出失败。", {target}));
  rtl::ComPtr<host::IExcelService> excel = common::GetIExcelService();
  // The calls on the service act on its one current workbook, so whatever it still holds is closed
  // before the copy is opened.
  excel->CloseWorkbook();
  if (!excel->OpenWorkbook(target)) {
    std::string error;
    excel->GetErrorText(error);
    return common::Inform(rtl::Format("[%s]导出失败：%s。", {target, error}));
  }
  rtl::ComPtr<host::IExcelSheet> sheet;
  excel->GetActiveSheet(sheet);
  rtl::ComPtr<host::IExcelCells> cells;
  if (sheet != nullptr) sheet->GetCells(cells);
  bool written = false;
  try {
    // A missing sheet or missing cells leave written false without an exception, and the code
    // still runs on to the save, the close and the warning.
    written = cells != nullptr && WriteExport(*cells, *selection);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmFpsbExport.DoExportData]") + e.what());
  }
  // What was written is kept even when a cell failed.
  const bool saved = excel->SaveWorkbook("");
  excel->CloseWorkbook();
  if (written && saved) common::Inform("导出成功。");
  else common::Warn("导出失败：" + target);
}

// Writes the condition first, then the employees, and stops at the first cell that fails. The
// values sit in column 1, with the period's end beside its start in column 2 of row 4.
bool TfrmFpsbExport::WriteExport(host::IExcelCells& cells, host::IFpsbItems& selection) {
  const std::string agency = rtl::JsonStringMember(condition_, "sbjbjgdm"), levyItem = rtl::JsonStringMember(condition_, "zsxm_dm");
  // Code and name share one cell, parted by a bar: code 123 with the name X gives "123|X".
  bool written = SetSheetCell(cells, 1, 1, agency + "|" + AgencyName(agency)) &&
                 SetSheetCell(cells, 1, 2, rtl::JsonStringMember(condition_, "dwsbbm")) &&
                 SetSheetCell(cells, 1, 3, levyItem + "|" + LevyItemName(levyItem, "", 0)) &&
                 SetSheetCell(cells, 1, 4, rtl::JsonStringMember(condition_, "fkssqq")) && SetSheetCell(cells, 2, 4, rtl::JsonStringMember(condition_, "fkssqz"));
  common::DictTable documentTypes;
  common::GetDictZjlx(documentTypes);
  // The selection holds one record per item, while the sheet takes one row per employee, so the
  // keys already written are remembered here.
  std::set<std::string> done;
  int row = kFirstEmployeeSheetRow;
  for (int32_t index = 0; written && index < selection.GetCount(); ++index) {
    rtl::ComPtr<host::IFpsbRecord> item = selection.GetRecord(index);
    // A key seen before is skipped without moving row on, which leaves no gaps: records with the
    // keys A, A, B fill rows 6 and 7, A with the texts of its first record.
    if (!done.insert(FpsbField(item.Get(), "zgKey")).second) continue;
    std::string typeName;
    if (documentTypes != nullptr) documentTypes->GetName(FpsbField(item.Get(), "sfzjlxDm"), typeName);
    written = SetSheetCell(cells, 0, row, typeName) && SetSheetCell(cells, 1, row, FpsbField(item.Get(), "sfzjhm")) &&
              SetSheetCell(cells, 2, row, FpsbField(item.Get(), "xm"));
    ++row;
  }
  return written;
}

}  // namespace velquor
