// The rows-to-columns workbook of TfrmSbmxcx: the conversion of every matching detail written into a copy
// of "申报明细表(行转列).xls", one block of rows per person. Unlike the screen, a type with one line item
// has all three of its cells merged over the block, and the types a person lacks have their base and
// rate cells merged.

#include <exception>

#include "common/amount_text.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "rtl/format.h"
#include "vcl/kernel/application.h"
#include "velquor/core/export_target.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/row_names.h"
#include "velquor/query/sbmx/json_array_member.h"
#include "velquor/query/sbmx/sbmx_cell_texts.h"
#include "velquor/query/sbmx/sbmx_hzl_layout.h"
#include "velquor/query/sbmx/sbmx_view.h"

namespace velquor {

namespace {

// Persons between two updates of the progress display.
constexpr int kProgressStep = 100;

const char* const kIdentityCaptions[kHzlIdentityColumns] = {"序号",     "姓名", "证件类型",
                                                            "证件号码", "分组", "缴费工资(元)"};
const char* const kTypeCaptions[3] = {"缴费基数(元)", "费率", "应缴费额(元)"};
const char* const kDeclarationCaptions[kHzlDeclarationColumns] = {
    "人员编号", "费款所属期起", "费款所属期止", "数据来源", "缴费类型", "主管税务机关", "社保经办机构", "单位编号"};
// In the same sheet units as the other widths; the title code divides them by
// kSheetUnitsPerCharacter before setting them.
const double kDeclarationWidths[kHzlDeclarationColumns] = {3000, 3000, 3000, 4000, 4000, 4500, 4500, 3000};

// Both column and row bounds are inclusive. The format is set cell by cell, so merged blocks get
// it on their covered cells as well.
void AlignBlock(office::Sheet& sheet, int firstColumn, int lastColumn, int firstRow, int lastRow, office::HorizontalAlign align) {
  office::CellFormat format;
  format.align = align;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstColumn; col <= lastColumn; ++col) sheet.SetCellFormat(col, row, format);
  }
}

}  // namespace

// Builds the two header rows: type names in row 0, each over three columns, and captions in row 1.
// The column arithmetic here must match ExportPersonDataHzl, or values would stand under the wrong
// caption. An exception is logged and becomes false.
bool TfrmSbmxcx::InitExcelTitleHzl(const nlohmann::json& collist, office::Sheet& sheet) {
  try {
    HdsbRowNames names;
    sheet.SetColumnWidth(0, 1250 / kSheetUnitsPerCharacter);
    for (int col = 1; col < kHzlIdentityColumns; ++col) sheet.SetColumnWidth(col, 3500 / kSheetUnitsPerCharacter);
    for (int col = 0; col < kHzlIdentityColumns; ++col) sheet.SetCellText(col, 1, kIdentityCaptions[col]);
    const int types = static_cast<int>(collist.size());
    office::CellFormat centred;
    centred.align = office::HorizontalAlign::Center;
    for (int j = 0; j < types; ++j) {
      // Each type takes three columns after the six identity columns: type 0 starts at column 6,
      // type 1 at 9.
      const int a = kHzlIdentityColumns + 3 * j;
      // A missing code or an entry that is no object gives an empty text; a code that is not a
      // string raises and fails the title.
      const auto text = [&](const char* key) { return collist[j].is_object() ? collist[j].value(key, "") : ""; };
      sheet.SetCellText(a, 0, names.InsuranceTypeName(text("xzlxdm"), text("sylxdm")));
      sheet.SetCellFormat(a, 0, centred);
      sheet.Merge(a, 0, a + 2, 0);
      for (int k = 0; k < 3; ++k) sheet.SetCellText(a + k, 1, kTypeCaptions[k]);
    }
    // First column behind the types: with two types 6 + 3 * 2 = 12, so the declaration columns are
    // 12 to 19.
    const int a = kHzlIdentityColumns + 3 * types;
    for (int col = kHzlIdentityColumns - 1; col < a; ++col)
      sheet.SetColumnWidth(col, 3500 / kSheetUnitsPerCharacter);
    for (int k = 0; k < kHzlDeclarationColumns; ++k) {
      sheet.SetColumnWidth(a + k, kDeclarationWidths[k] / kSheetUnitsPerCharacter);
      sheet.SetCellText(a + k, 1, kDeclarationCaptions[k]);
    }
    // Row 0 has no caption over the declaration columns; it becomes one blank cell across them.
    sheet.Merge(a, 0, a + kHzlDeclarationColumns - 1, 0);
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmSbmxcx.InitExcelTitle_Hzl]") + e.what());
    return false;
  }
}

// Writes one person's block from row on and hands back in next the first row after it. Values are
// written first, then merged, then aligned. A value that cannot be turned into text raises, which
// is logged and returned as false, and the caller then gives up the export.
bool TfrmSbmxcx::ExportPersonDataHzl(const nlohmann::json& person, const nlohmann::json& collist, int& next, int row,
                                     int groups, int index, office::Sheet& sheet, SbmxCellTexts& texts) {
  try {
    // At least one row, even when "rows" is missing or 0; otherwise the next person would start on
    // the same row and overwrite this one.
    const int rows = std::max(1, person.value("rows", 1));
    next = row + rows;
    const int f = 3 * groups + kHzlIdentityColumns;
    sheet.SetCellText(0, row, std::to_string(index + 1));
    for (size_t c = 0; c < std::size(kHzlIdentityTexts); ++c) {
      sheet.SetCellText(static_cast<int>(c) + 1, row, texts.Text(person, kHzlIdentityTexts[c], 0));
    }
    sheet.SetCellText(5, row, common::GroupedAmountText(SbmxNumber(person, "maxgz")));
    for (int k = 0; k < kHzlDeclarationColumns; ++k)
      sheet.SetCellText(f + k, row, texts.Text(person, kHzlDeclarationTexts[k], 0));
    std::vector<bool> present(collist.size(), false);
    // Each group goes to the columns of its type, its line items one below the other from the
    // block's first row. "rows" has to cover the longest item list, or the items would run into
    // the next person's block.
    for (const nlohmann::json& group : ArrayMemberOrEmpty(person, "xzlxgroup")) {
      const int l = SbmxHzlTypeColumn(collist, group);
      // A negative column means that the type has no place in collist; the group is skipped.
      if (l < 0) continue;
      // The column turned back into the type's position: column 9 gives (9 - 6) / 3 = 1. Types
      // left unmarked are merged below.
      present[static_cast<size_t>((l - kHzlIdentityColumns) / 3)] = true;
      const nlohmann::json& items = ArrayMemberOrEmpty(group, "mxgroup");
      for (size_t m = 0; m < items.size(); ++m) {
        const int itemRow = row + static_cast<int>(m);
        sheet.SetCellText(l, itemRow, common::GroupedAmountText(SbmxNumber(items[m], "jfjshj")));
        sheet.SetCellText(l + 1, itemRow, SbmxRateText(SbmxNumber(items[m], "fl")));
        sheet.SetCellText(l + 2, itemRow, common::GroupedAmountText(SbmxNumber(items[m], "yjfehj")));
      }
      // A lone item stands for the whole block, so its cells stretch from row to next - 1. Several
      // items keep a row each.
      if (items.size() <= 1 && rows > 1) {
        for (int k = 0; k < 3; ++k) sheet.Merge(l + k, row, l + k, next - 1);
      }
    }
    // A one-row block needs no merging. With row 2 and three rows, next is 5 and the cells of rows
    // 2 to 4 are joined.
    if (rows > 1) {
      for (int col = 0; col < kHzlIdentityColumns; ++col) sheet.Merge(col, row, col, next - 1);
      for (int k = 0; k < kHzlDeclarationColumns; ++k) sheet.Merge(f + k, row, f + k, next - 1);
      for (size_t j = 0; j < present.size(); ++j) {
        if (present[j]) continue;
        const int l = kHzlIdentityColumns + 3 * static_cast<int>(j);
        sheet.Merge(l, row, l, next - 1);
        sheet.Merge(l + 1, row, l + 1, next - 1);
      }
    }
    // With two types, columns 0 to 3 are set left, 4 to 11 right and 12 to 19 left; f is where the
    // declaration columns begin.
    AlignBlock(sheet, 0, 3, row, next - 1, office::HorizontalAlign::Left);
    AlignBlock(sheet, 4, f - 1, row, next - 1, office::HorizontalAlign::Right);
    AlignBlock(sheet, f, f + kHzlDeclarationColumns - 1, row, next - 1, office::HorizontalAlign::Left);
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmSbmxcx.ExportPersonData_Hzl]") + e.what());
    return false;
  }
}

// Fills the header, then the persons in order, and saves last. The early exits return false
// without saving, and ExportDetails then deletes the copy.
bool TfrmSbmxcx::ExportDataHzl(const std::string& fileName, const nlohmann::json& converted) {
  bool result = false;
  auto ui = common::GetIUIService();
  try {
    std::string error;
    std::unique_ptr<office::Workbook> book = office::OpenWorkbook(fileName, error);
    office::Sheet* sheet = book != nullptr ? book->GetSheet(0) : nullptr;
    // Covers both a workbook that did not open and one without a first sheet.
    if (sheet == nullptr) {
      ui->ShowInfo("模板文件错误！", 0);
      return false;
    }
    const nlohmann::json& rowlist = ArrayMemberOrEmpty(converted, "rowlist");
    const nlohmann::json& collist = ArrayMemberOrEmpty(converted, "collist");
    if (!InitExcelTitleHzl(collist, *sheet)) {
      ui->ShowInfo("设置导出文件标题出错。", 0);
      return false;
    }
    {
      ProgressDisplay progress("正在导出数据...", static_cast<int>(rowlist.size()));
      // Shared by all persons, so that a code's name found for one is at hand for the next.
      SbmxCellTexts texts;
      // Rows 0 and 1 are the header. From here each block starts where the one before ended:
      // persons with 1, 3 and 1 rows start at 2, 3 and 6.
      int row = 2;
      for (size_t i = 0; i < rowlist.size(); ++i) {
        if (i % kProgressStep == 0) {
          if (progress.View() != nullptr) progress.View()->SetPosition(static_cast<int32_t>(i));
          // The window keeps painting and answering while a long export runs.
          vcl::Application->ProcessMessages();
        }
        int next = row;
        if (!ExportPersonDataHzl(rowlist[i], collist, next, row, static_cast<int>(collist.size()), static_cast<int>(i),
                                 *sheet, texts)) {
          // The person's position only: its record holds names and identity numbers.
          common::LogError("[TfrmSbmxcx.doExportData_Hzl]导出第" + std::to_string(i + 1) + "人失败");
          ui->ShowInfo("导出数据出错。", 0);
          return false;
        }
        row = next;
      }
    }
    result = true;
    // The group column goes only after everything is written, because the column arithmetic above
    // counts it in. The blank title cell over the identity columns is merged after that, across
    // five columns instead of six.
    if (switches_.noGrouping || switches_.splitStore) {
      sheet->DeleteColumns(4, 4);
      sheet->Merge(0, 0, 4, 0);
    } else {
      sheet->Merge(0, 0, 5, 0);
    }
    // A failed save raises and resets the result in the catch, so the caller removes the file.
    if (!book->SaveAs(fileName, error)) throw rtl::Exception(error);
  } catch (const std::exception& e) {
    common::LogInfo(rtl::Format("[异常]TfrmSbmxcx.doExportData_Hzl：[%s]", {e.what()}));
    result = false;
  }
  return result;
}

}  // namespace velquor
