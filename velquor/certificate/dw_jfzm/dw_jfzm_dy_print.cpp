// Printing and export of TFrmDwJfzmDy: the certificate of the ticked records from the report template
// "单位缴费证明.fr3" (preview with the office's seal picture, or a PDF sealed by the area's e-seal and then
// opened), and the spreadsheet of the ticked records.

#include <filesystem>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "report/report.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/certificate/certificate_report_data.h"
#include "velquor/certificate/certificate_workbook.h"
#include "velquor/certificate/dw_jfzm/dw_jfzm_dy_view.h"
#include "velquor/certificate/payment_certificate_areas.h"
#include "velquor/certificate/payment_certificate_print.h"
#include "velquor/certificate/payment_certificate_seal.h"
#include "velquor/certificate/payment_record_texts.h"
#include "velquor/certificate/unit_payment_records.h"
#include "velquor/core/area_values.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

// Relative to the application folder; the check in btnPrintClick and the loading resolve it the
// same way.
constexpr char kUnitCertificateTemplate[] = "Templates\\print\\单位缴费证明.fr3";
constexpr char kUnitCertificateDataset[] = "DSDwWszm";
// Positions in kUnitSheetColumns. The sheet has no check box column, so each is one less than in
// the grid: 险种类型 is 5 here and 6 there, 社保经办机构 3 and 4.
constexpr int kUnitTypeSheetColumn = 5;
constexpr int kAgencySheetColumn = 3;

// The names must equal the keys that CertificateRows writes, since the dataset is filled from
// those objects.
constexpr ReportTextField kUnitCertificateFields[] = {
    {"xh", 100},     {"swzsjgmc", 300}, {"sbjbjgmc", 300}, {"dwbh", 30},  {"zsxmmc", 120},
    {"zspmmc", 120}, {"zszmmc", 120},   {"fkssqqz", 40},   {"rtkrq", 20}, {"sjtje", 20}};

constexpr CertificateSheetColumn kUnitSheetColumns[] = {
    {"序号", 1200},          {"电子税票号码", 6000},   {"税务征收机关", 6000},   {"社保经办机构", 6000},
    {"单位编号", 4000},      {"险种类型", 5000},       {"征收项目", 6000},       {"征收品目", 6000},
    {"征收子目", 6000},      {"费款所属期起止", 6000}, {"缴（退）费日期", 4000}, {"入（退）库日期", 4000},
    {"实缴（退）金额", 4000}};

// The values follow the order of kUnitSheetColumns, including columns that are dropped later.
// number counts the exported rows, so it can differ from the number shown in the grid.
std::vector<std::string> UnitSheetRow(const nlohmann::json& record, size_t number) {
  return {std::to_string(number),       rtl::JsonMemberText(record, "dzsphm"),   rtl::JsonMemberText(record, "zsswjgMc"),
          rtl::JsonMemberText(record, "sbjbjgMc"), rtl::JsonMemberText(record, "dwsbbm"), RecordInsuranceType(record),
          RecordLevyName(record, 0),    RecordLevyName(record, 1),      RecordLevyName(record, 2),
          UnitGridPeriod(record),       UnitDay(record, "jfrq"),        UnitDay(record, "rkrq"),
          UnitAmountText(record)};
}

}  // namespace

// Must run before the seal is fetched or applied: RecordsOfOneOffice works on taxOffice_, and both
// seal steps read that member afterwards.
bool TFrmDwJfzmDy::CheckSingleTaxOffice(const nlohmann::json& rows) {
  if (!UnitCertificateOneOffice(area_)) return true;
  if (RecordsOfOneOffice(rows, area_, taxOffice_)) return true;
  common::Warn("单次只能打印一个主管税务机关的缴费记录，请核对后重新提交。");
  return false;
}

// The total is added up in whole cents, so no rounding error builds up: 0.10 and 0.20 are 10 + 20
// = 30. Note that the key "rtkrq" takes its day from "rkrq". No rows give an empty array and a
// total of 0.
nlohmann::json TFrmDwJfzmDy::CertificateRows(const nlohmann::json& rows, int64_t& totalCents) {
  totalCents = 0;
  nlohmann::json certificate = nlohmann::json::array();
  for (const auto& record : rows) {
    totalCents += UnitPaidCents(record);
    certificate.push_back({{"xh", rtl::JsonMemberText(record, "dzsphm")},
                           {"swzsjgmc", rtl::JsonMemberText(record, "zsswjgMc")},
                           {"sbjbjgmc", rtl::JsonMemberText(record, "sbjbjgMc")},
                           {"dwbh", rtl::JsonMemberText(record, "dwsbbm")},
                           {"zsxmmc", RecordLevyName(record, 0)},
                           {"zspmmc", RecordLevyName(record, 1)},
                           {"zszmmc", RecordLevyName(record, 2)},
                           {"fkssqqz", UnitCertificatePeriod(record)},
                           {"rtkrq", UnitDay(record, "rkrq")},
                           {"sjtje", UnitAmountText(record)}});
  }
  return certificate;
}

// The old picture is cleared first, so a fetch that brings nothing cannot leave the seal of the
// office printed before.
void TFrmDwJfzmDy::FetchSealPicture() {
  seal_.Clear();
  FetchCertificateSealPicture(area_, zjdzqz_, taxOffice_, seal_);
}

// Runs for a report component just before it is printed. Memos are finished in the first branch
// and return there, so the seal picture is offered to other components alone. An exception is
// logged and not passed on to the report, which can then go on printing.
void TFrmDwJfzmDy::FillReportObject(report::TfrxComponent& component) {
  try {
    if (auto* memo = dynamic_cast<report::TfrxMemoView*>(&component)) {
      auto company = common::GetIKjywrInfo();
      if (memo->Name == "MmoDetail") {
        memo->Text = "缴费人名称：" + company->GetKjywrmc() + "        缴费人识别号：" + company->GetKjywrbm();
      }
      // totalCents_ is ready by now, because LoadCertificateReport computes it while filling the
      // dataset, before the report is shown or exported.
      if (memo->Name == "memoHj") memo->Text = GroupedCentsText(totalCents_);
      return;
    }
    if (EmployeeCertificateSealPicture(area_, zjdzqz_)) ShowSealPicture(component, seal_);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmDwJfzmDy.frxRptDwWszmBeforePrint]异常：") + e.what());
  }
}

bool TFrmDwJfzmDy::LoadCertificateReport(TextDatasetReport& certificate, const nlohmann::json& rows,
                                         std::string& error) {
  // Clearing first keeps messages of an earlier load out of the error text built below.
  certificate.report.Errors().Clear();
  if (!certificate.report.LoadFromFile(win::ResolvePathFrom(kUnitCertificateTemplate, AppFolder()))) {
    error = "加载打印模板失败：" + certificate.report.Errors().Text();
    return false;
  }
  certificate.Fill(kUnitCertificateFields, CertificateRows(rows, totalCents_));
  // The handler holds this form, so the report must not outlive it; both callers keep the report
  // as a local variable.
  certificate.report.OnBeforePrint = [this](report::TfrxComponent& component) { FillReportObject(component); };
  return true;
}

// The report is filled and exported inside the try block and destroyed at its end; the e-seal is
// then applied to the finished file at path. A failure at any step returns false and the later
// steps are not run, so true means exported and sealed.
bool TFrmDwJfzmDy::MakeSealedPdf(const nlohmann::json& rows, const std::string& path, std::string& error) {
  try {
    TextDatasetReport certificate(kUnitCertificateDataset);
    if (!LoadCertificateReport(certificate, rows, error)) return false;
    win::ForceDirectories(std::filesystem::path(win::ResolvePath(path)).parent_path().string());
    if (!ExportVoucherPdf(certificate.report, path, error)) return false;
  } catch (const std::exception& e) {
    error = std::string("打印异常：") + e.what();
    return false;
  }
  return SealUnitCertificatePdf(path, area_, taxOffice_, error);
}

// Expects seal_ to be fetched already, as FillReportObject draws from it while the pages are
// prepared. Load errors and exceptions both end as a warning to the user.
void TFrmDwJfzmDy::PrintByPreview(const nlohmann::json& rows) {
  try {
    TextDatasetReport certificate(kUnitCertificateDataset);
    std::string error;
    if (!LoadCertificateReport(certificate, rows, error)) return common::Warn(error);
    certificate.report.ShowReport();
  } catch (const std::exception& e) {
    common::Warn(std::string("打印异常：") + e.what());
  }
}

// The order matters: the ticked rows are collected, the office check may settle taxOffice_, a
// missing template is reported before any seal is fetched, and then the area and zjdzqz_ choose
// between PDF and preview.
void TFrmDwJfzmDy::btnPrintClick(vcl::TObject*) {
  const nlohmann::json rows = CollectTickedRows();
  if (!CheckSingleTaxOffice(rows)) return;
  const std::string path = win::ResolvePathFrom(kUnitCertificateTemplate, AppFolder());
  if (!win::FileExists(path)) return common::Warn("缺少文件：" + path);
  FetchSealPicture();
  if (UnitCertificatePrintsPdf(area_, zjdzqz_)) {
    // The inner path is the target PDF and hides the template path outside. rows is captured by
    // reference, so the job has to finish before this handler returns.
    return PrintCertificatePdf(*this, "正在处理，请稍候", [this, &rows](const std::string& path, std::string& error) {
      return MakeSealedPdf(rows, path, error);
    });
  }
  PrintByPreview(rows);
}

void TFrmDwJfzmDy::btnExportExcelClick(vcl::TObject*) {
  std::vector<std::vector<std::string>> rows;
  // The number is taken before the row is added, so the rows count 1, 2, 3 without gaps even when
  // the ticked records lie apart.
  for (const auto& record : CollectTickedRows()) rows.push_back(UnitSheetRow(record, rows.size() + 1));
  std::vector<int> drop;
  // Dropped columns are given by their index in the full column list. Rows are built with all
  // values, so titles and values lose the same positions.
  if (!rtl::SameText(AreaDifferValue("showXzlx"), "Y")) drop.push_back(kUnitTypeSheetColumn);
  if (area_ == "31") drop.push_back(kAgencySheetColumn);
  ExportCertificateWorkbook(*this, "单位缴费记录.xlsx", kUnitSheetColumns, rows, drop);
}

}  // namespace velquor
