// The persons' declaration form of a declared record: previewed or saved as PDF through a report template
// by the item's data source, or written into a copy of the Excel form when there are too many persons.

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "report/report.h"
#include "rtl/json_member_text.h"
#include "vcl/data/client_data_set.h"
#include "velquor/declaration/decl_print_data.h"
#include "velquor/core/decl_report_output.h"
#include "velquor/core/disabled_view_scope.h"
#include "velquor/core/export_target.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "common/wait_hint.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/hdsbryxx/ryxx_print_rows.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

// Serves as the proposed file name for both the PDF and the workbook.
constexpr char kFormName[] = "社会保险费缴费明细申报表（适用职工个人）";
constexpr char kFormTemplate[] = "Templates\\Export\\申报人员明细.xlsx";
// Sheet rows count from 0, so the first person goes into the fourth row.
constexpr int kFirstPersonRow = 3;
constexpr char kNoPrintedValue[] = "— —";
// Exactly 1000 persons are still printed; 1001 go to the workbook.
constexpr size_t kMostPrintedPersons = 1000;

struct RyxxTemplate {
  const char* file;
  const char* dataset;
};

// The data source's template; none for any source but "01" and "03".
const RyxxTemplate* RyxxTemplateOf(const std::string& sjly) {
  // Static, so the pointer returned to PrintRymx stays valid.
  static const RyxxTemplate unitPayer{"Templates\\print\\申报记录人员明细.fr3", "dsSbrymx"};
  static const RyxxTemplate unitPayer03{"Templates\\print\\申报记录人员明细_03.fr3", "dsSbrymx03"};
  if (sjly == "01") return &unitPayer;
  if (sjly == "03") return &unitPayer03;
  return nullptr;
}

// The order of this list is the column order of the sheet, and the loop bound of 16 must match its
// length.
void WritePerson(office::Sheet& sheet, int row, const RyxxPrintRow& person) {
  const std::string* texts[] = {&person.xh,     &person.xm,     &person.zjlx,   &person.zjhm,
                                &person.sbjbjg, &person.dwbh,   &person.rybh,   &person.zsxm,
                                &person.zspm,   &person.zszm,   &person.fkssqq, &person.fkssqz,
                                &person.brgz,   &person.jfjs,   &person.fl,     &person.bqyjfe};
  for (int col = 0; col < 16; ++col) sheet.SetCellText(col, row, *texts[col]);
}

// Only columns 12, 13 and 15 carry sums. Columns 1 to 11 and the rate in column 14 get the dash
// mark, so the row covers the same 16 columns as a person.
void WriteTotalRow(office::Sheet& sheet, int row, const RyxxPrintTotals& totals) {
  using common::TCommonUtils;
  sheet.SetCellText(0, row, "合计");
  for (int col = 1; col <= 11; ++col) sheet.SetCellText(col, row, kNoPrintedValue);
  sheet.SetCellText(12, row, common::GroupedAmountText(totals.zzgz));
  sheet.SetCellText(13, row, common::GroupedAmountText(totals.jfjs));
  sheet.SetCellText(14, row, kNoPrintedValue);
  sheet.SetCellText(15, row, common::GroupedAmountText(totals.yjfe));
}

}  // namespace

void TfrmHdsbryxx::btnPrintClick(vcl::TObject*) { PrintPersons(0); }
void TfrmHdsbryxx::PDF1Click(vcl::TObject*) { PrintPersons(1); }

void TfrmHdsbryxx::PrintPersons(int kind) {
  // The form belongs to a single item, so nothing happens when the list holds none or several.
  if (items_.size() != 1) return;
  auto ui = common::GetIUIService();
  host::IRcsbMx& item = *items_.front();
  nlohmann::json rows = nlohmann::json::array();
  // The rows are loaded afresh under condition_ instead of being taken from the list; -1, -1 asks
  // for all of them, not for one page.
  if (!item.LoadRymx(condition_, rows, -1, -1) || !rows.is_array()) {
    std::string error;
    item.GetErrorText(error);
    return ui->ShowWarning(error, 0);
  }
  // Applies to preview and PDF alike: kind only changes the wording, and both end in the workbook.
  if (rows.size() > kMostPrintedPersons) {
    ui->ShowInfo(kind == 0 ? "打印的数据量超出限制，可选择保存在本地后查看。" : "导出的数据量超出限制，可选择保存在本地后查看。", 0);
    return ExportAsPrint(rows);
  }
  PrintRymx(kind, rows, ItemText(item, &host::IRcsbMx::GetSjly));
}

void TfrmHdsbryxx::SetRecordId(int recordId) {
  recordId_ = recordId;
  // Reset before the query, so a failed or empty query leaves an empty object and not the record
  // set before. An id of -1 means there is no record.
  record_ = nlohmann::json::object();
  if (recordId == -1) return;
  nlohmann::json records;
  if (common::GetIHdsbMgr()->QueryRecords({{"id", std::to_string(recordId)}}, records, -1, -1) &&
      records.is_array() && !records.empty() && records[0].is_object()) {
    record_ = records[0];
  }
}

// Prepares the rows first, then the seal, and only then the report, since the memos need the
// totals and the hook needs the picture.
void TfrmHdsbryxx::PrintRymx(int kind, const nlohmann::json& rows, const std::string& sjly) {
  auto ui = common::GetIUIService();
  // Source "02", for example, has no template here and ends with the warning.
  const RyxxTemplate* chosen = RyxxTemplateOf(sjly);
  if (chosen == nullptr) return ui->ShowWarning("缺少文件：", 0);
  vcl::TClientDataSet data;
  RyxxPrintTotals totals;
  try {
    // Hint and disabled view last only for this block, so both are over before the report is shown
    // or a warning appears.
    common::TWaitHint hint("正在初始化，请稍候");
    DisabledViewScope disabled(*this);
    // Make fills totals while it builds the rows; FillPersonsMemos reads them further down and so
    // must come later.
    FillRyxxPrintData(sjly == "03", RyxxPrintRows().Make(rows, totals), data);
  } catch (const std::exception&) {
    return ui->ShowWarning("打印异常。", 0);
  }
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  // The picture is a member, so one left from an earlier print is dropped before deciding whether
  // this form gets a seal.
  sealPicture_.clear();
  if (!common::GetISyspzxxIntf()->IsZjdzqz() && area == "46") sealPicture_ = FetchDeclSeal(rtl::JsonMemberText(record_, "swjgdm"));
  try {
    report::TfrxReport report;
    // The dataset points at the local data set, which is declared outside the try block and so
    // outlives the report.
    report::TfrxDBDataset dataset{chosen->dataset, &data};
    report.DataSets.push_back(&dataset);
    report.OnBeforePrint = [this](report::TfrxComponent& component) { PutDeclSeal(sealPicture_, component); };
    if (!LoadDeclTemplate(report, chosen->file)) return;
    FillPersonsMemos(report, totals, sjly == "01", area == "46");
    ShowOrSaveDeclReport(report, kind == 1, (std::string(kFormName) + ".pdf").c_str());
  } catch (const std::exception& e) {
    ui->ShowWarning("系统异常，请稍后再试。", 0);
    common::LogError(std::string("[TfrmHdsbbbtx.btnPrintClick]异常：") + e.what());
  }
}

void TfrmHdsbryxx::FillPersonsMemos(report::TfrxReport& report, const RyxxPrintTotals& totals, bool reductions,
                                    bool area46) {
  using common::TCommonUtils;
  auto company = common::GetIKjywrInfo();
  SetReportMemo(report, "mmoNsrsbh", company->GetKjywrbm());
  SetReportMemo(report, "mmoDwmc", company->GetKjywrmc());
  SetReportMemo(report, "mmoBrgzhj", common::GroupedAmountText(totals.zzgz));
  SetReportMemo(report, "mmoJfjshj", common::GroupedAmountText(totals.jfjs));
  SetReportMemo(report, "mmoBqyjfehj", common::GroupedAmountText(totals.yjfe));
  // These two sums are passed for source "01" only, the same source for which the list shows its
  // reduction and due columns.
  if (reductions) {
    SetReportMemo(report, "mmoBqjmfehj", common::GroupedAmountText(totals.jmfe));
    SetReportMemo(report, "mmoBqybtfehj", common::GroupedAmountText(totals.ybtfe));
  }
  // Area "46" gets an empty office name here, whether or not a seal was fetched.
  SetReportMemo(report, "mmoSlswjg", area46 ? "" : TaxOfficeName(rtl::JsonMemberText(record_, "slswjgDm")));
  SetReportMemo(report, "mmoSlr", AcceptorName(rtl::JsonMemberText(record_, "swjgslrDm")));
  const std::string date = AcceptanceDate(rtl::JsonMemberText(record_, "sbsj"));
  // Without a date the memo is not touched and keeps the text of the template.
  if (!date.empty()) SetReportMemo(report, "mmoSlrq", "受理日期：" + date);
}

// The target is chosen and checked before the template is looked for. The template is then copied
// to the target, and doExportAsPrint opens that copy and fills it in place.
void TfrmHdsbryxx::ExportAsPrint(const nlohmann::json& rows) {
  auto ui = common::GetIUIService();
  const std::string target = ChooseExportTarget(std::string(kFormName) + ".xlsx", ".xlsx");
  if (target.empty()) return;
  if (win::FileExists(target)) return ui->ShowWarning("\"" + target + "\"已经存在。", 0);
  const std::string source = VoucherTemplatePath(kFormTemplate);
  if (!win::FileExists(source)) return ui->ShowWarning("缺少文件：" + source, 0);
  if (!CopyTemplateToNew(source, target)) return;
  WriteExport("正在导出，请稍候", "导出Excel成功。",
              [&](std::string& error) { return doExportAsPrint(target, error, rows); });
}

bool TfrmHdsbryxx::doExportAsPrint(const std::string& file, std::string& error, const nlohmann::json& rows) {
  try {
    std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
    // The text from OpenWorkbook is preferred; the general one is used when it gave none or when
    // the book has no first sheet.
    if (book == nullptr || book->GetSheet(0) == nullptr) throw std::runtime_error(error.empty() ? "模板文件异常。" : error);
    office::Sheet& sheet = *book->GetSheet(0);
    auto company = common::GetIKjywrInfo();
    sheet.SetCellText(2, 1, company->GetKjywrbm());
    sheet.SetCellText(6, 1, company->GetKjywrmc());
    RyxxPrintTotals totals;
    const std::vector<RyxxPrintRow> persons = RyxxPrintRows().Make(rows, totals);
    // Makes room for the persons ahead of what the template has from this row on. With no persons
    // nothing is inserted.
    if (!persons.empty()) sheet.InsertRows(kFirstPersonRow, static_cast<int>(persons.size()));
    for (size_t i = 0; i < persons.size(); ++i) WritePerson(sheet, kFirstPersonRow + static_cast<int>(i), persons[i]);
    // The total follows the last person: two persons take rows 3 and 4 and the total row 5. With
    // none it goes into row 3.
    WriteTotalRow(sheet, kFirstPersonRow + static_cast<int>(persons.size()), totals);
    // Saves over the same file. A failure is thrown so that it is logged, prefixed and returned as
    // false in the handler below, like the other errors.
    if (!book->SaveAs(file, error)) throw std::runtime_error(error);
    return true;
  } catch (const std::exception& e) {
    error = std::string("导出异常：") + e.what();
    common::LogError(std::string("[TfrmHdsbryxx.doExportAsPrint]异常：") + e.what());
    return false;
  }
}

}  // namespace velquor
