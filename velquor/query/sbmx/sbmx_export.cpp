// The export of all details matching the last search: the plain list into a copy of "申报明细表.xlsx", or,
// in area "4403", the regional statement (sbmx_statement_export.cpp). The copy is made only where no file
// stands, and goes again when the export fails.
#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "host/hdsb_mgr_hzl_intf.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "velquor/core/export_target.h"

#include "velquor/query/export_template.h"
#include "velquor/query/sbmx/sbmx_cell_texts.h"
#include "velquor/query/sbmx/sbmx_view.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kStatementArea[] = "4403";

// The plain list's cell: the screen's text, but the rate with two decimals.
std::string PlainListText(SbmxCellTexts& texts, const nlohmann::json& record, int column, int64_t serial) {
  // A fraction of 0.08 gives "8.00%" here, where the screen shows "8%".
  if (column == kSbmxColFl) return rtl::Format("%.2n", {SbmxNumber(record, "fl") * 100}) + "%";
  return texts.Text(record, column, serial);
}

}  // namespace

// Checks that there is something to export, lets the user choose a target and then branches by
// area. An empty file name means that no target was chosen, and the export ends without a message.
void TfrmSbmxcx::btnExportClick(vcl::TObject*) {
  if (FRecordCount <= 0) {
    common::GetIUIService()->ShowInfo("没有数据可以导出。", 0);
    return;
  }
  const std::string stamp = rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now());
  // The rows-to-columns workbook is an .xls one, and its name says so.
  const char* ext = switches_.hzlMode ? ".xls" : ".xlsx";
  const std::string proposed = rtl::Format("日常申报明细表%s%s", {stamp, ext});
  const std::string fileName = ChooseExportTarget(proposed, ext);
  if (fileName.empty()) return;
  // An existing file is refused before any work starts, because a failed export deletes its target
  // and would take the user's own file with it.
  if (win::FileExists(fileName)) {
    common::GetIUIService()->ShowInfo(rtl::Format("[%s]已经存在，请选择其他文件名。", {fileName}), 0);
    return;
  }
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  if (area == kStatementArea) {
    ExportDetails4403(fileName);
    return;
  }
  common::GetIUIService()->ShowInfo(ExportDetails(fileName) ? "导出成功。" : "导出失败。", 0);
}

// Asks with condition_, not with the header's present fields, so edits made since the search do
// not change what is exported. Returns true once the workbook is filled and saved.
bool TfrmSbmxcx::ExportDetails(const std::string& fileName) {
  nlohmann::json all = nlohmann::json::array();
  common::GetIHdsbDAO()->QuerySbmx(condition_, all, -1, -1);
  if (!all.is_array()) all = nlohmann::json::array();
  nlohmann::json converted;
  bool byPerson = false;
  if (switches_.hzlMode) {
    auto manager = common::GetIHdsbMgr().As<host::IHdsbMgrHzl>();
    // All of these must hold for the per-person layout; otherwise byPerson stays false and the
    // plain list is written after a notice.
    byPerson = manager && manager->ConvertSbmxHzl(all, converted) && converted.is_object() &&
               converted.contains("rowlist");
    if (!byPerson) common::GetIUIService()->ShowInfo("存在未配置的险种类型，列表数据按照险种类型为行来展示。", 0);
  }
  try {
    // Both failure exits in this block leave before the delete below, so a file that already stood
    // at the target is not removed.
    if (!common::CopyToNewFile(ExportTemplatePath(byPerson ? "申报明细表(行转列).xls" : "申报明细表.xlsx"), fileName)) {
      common::GetIUIService()->ShowInfo(rtl::Format("[%s]已经存在，请选择其他文件名。", {fileName}), 0);
      return false;
    }
  } catch (const std::exception& e) {
    common::LogInfo(rtl::Format("[异常]TfrmSbmxcx.ExportDetails：[%s]", {e.what()}));
    return false;
  }
  const bool written = byPerson ? ExportDataHzl(fileName, converted) : ExportData(fileName, all);
  // Removes the copy made above, which would otherwise remain as a bare or half-filled template.
  if (!written) win::DeleteFile(fileName);
  return written;
}

bool TfrmSbmxcx::ExportData(const std::string& fileName, const nlohmann::json& records) {
  bool result = false;
  try {
    std::string error;
    std::unique_ptr<office::Workbook> book = office::OpenWorkbook(fileName, error);
    if (book == nullptr) throw rtl::Exception(error);
    if (office::Sheet* sheet = book->GetSheet(0)) {
      SbmxCellTexts texts;
      for (size_t index = 0; index < records.size(); ++index) {
        // Row 0 holds the template's captions, so record 0 goes to row 1, and the same number
        // serves as its serial.
        const int row = static_cast<int>(index) + 1;
        for (int column = 0; column < kSbmxColumnCount; ++column) {
          // A text that cannot be produced raises and ends the whole export in the catch below; no
          // cell is left out silently.
          sheet->SetCellText(column, row, PlainListText(texts, records[index], column, row));
        }
      }
      if (switches_.showXzlx) {
        // Columns go from right to left: 10 to 12 or 13 first, then 4. Deleting the group column
        // first would move the levy columns to 9 to 11, and the constants would hit the wrong
        // ones.
        sheet->DeleteColumns(kSbmxColZsxm, kSbmxColZszm);
      } else {
        sheet->DeleteColumns(kSbmxColXzlx, kSbmxColXzlx);
      }
      if (switches_.noGrouping || switches_.splitStore) sheet->DeleteColumns(kSbmxColGroup, kSbmxColGroup);
    }
    result = true;
    // The file counts as written only after the save; a failed save raises, and the catch turns
    // the result back to false.
    if (!book->SaveAs(fileName, error)) throw rtl::Exception(error);
  } catch (const std::exception& e) {
    common::LogInfo(rtl::Format("[异常]TfrmSbmxcx.ExportData：[%s]", {e.what()}));
    result = false;
  }
  return result;
}

}  // namespace velquor
