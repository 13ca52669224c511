// Printing and exports of TFrmZgjfzm: the certificate of the ticked records from the report template
// "职工缴费证明.fr3" (preview with the office's seal picture, or a PDF sealed by the area's e-seal), its
// PDF export, and the spreadsheet of the ticked records.

#include <filesystem>

#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "report/report.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/certificate/certificate_report_data.h"
#include "velquor/certificate/certificate_workbook.h"
#include "velquor/certificate/disabled_form.h"
#include "velquor/certificate/zgjfzm/zgjfzm_view.h"
#include "velquor/certificate/payment_certificate_areas.h"
#include "velquor/certificate/payment_certificate_print.h"
#include "velquor/certificate/payment_certificate_seal.h"
#include "velquor/certificate/payment_record_texts.h"
#include "velquor/certificate/temporary_pdf.h"
#include "velquor/core/area_values.h"
#include "velquor/core/export_target.h"
#include "velquor/core/file_names.h"
#include "common/wait_hint.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kEmployeeCertificateTemplate[] = "Templates\\print\\职工缴费证明.fr3";
constexpr char kEmployeeCertificateDataset[] = "myDataSet";
// Position of "险种类型" in the sheet columns, counted from 0. It is one less than in the grid, which
// has the check box column in front.
constexpr int kEmployeeTypeSheetColumn = 5;

// These names must equal the keys that CertificateRows writes.
constexpr ReportTextField kEmployeeCertificateFields[] = {
    {"xh", 100},   {"swzsjg", 100}, {"sbjbjg", 100}, {"dwbh", 20},   {"rybh", 20},  {"zsxm", 100},
    {"zspm", 100}, {"zszm", 100},   {"fkssqq", 100}, {"fkssqz", 20}, {"rtkrq", 20}, {"sjtje", 20}};

// The order must match the values returned by EmployeeSheetRow, since headings and cells are
// paired by position.
constexpr CertificateSheetColumn kEmployeeSheetColumns[] = {
    {"序号", 1200},          {"税务征收机关", 6000}, {"社保经办机构", 6000}, {"人员编号", 4000},
    {"单位编号", 4000},      {"险种类型", 5000},     {"征收项目", 6000},     {"征收品目", 6000},
    {"征收子目", 6000},      {"费款所属期起", 4000}, {"费款所属期止", 4000}, {"入（退）库日期", 4000},
    {"实缴（退）金额", 4000}};

std::string EmployeeCertificateTemplatePath() {
  return win::ResolvePathFrom(kEmployeeCertificateTemplate, AppFolder());
}

// The insurance type is not worked out here: FillGrid has stored it in the record as xzlxMc, so
// only records that went through the grid carry it.
std::vector<std::string> EmployeeSheetRow(const nlohmann::json& record, size_t number) {
  return {std::to_string(number),    rtl::JsonMemberText(record, "zsswjgMc"), rtl::JsonMemberText(record, "sbjbjgMc"),
          rtl::JsonMemberText(record, "grsbbm"), TextOrEmpty(record, "dwsbbm"), rtl::JsonMemberText(record, "xzlxMc"),
          RecordLevyName(record, 0),  RecordLevyName(record, 1),      RecordLevyName(record, 2),
          rtl::JsonMemberText(record, "fkssqq"), rtl::JsonMemberText(record, "fkssqz"), EntryDate(record),
          GroupedCentsText(PaidCents(record))};
}

}  // namespace

// Runs before any seal is looked up, because taxOffice_ is handed to the check here and then used
// to find the seal. In an area without the rule it passes at once and taxOffice_ keeps the value
// of the filter.
bool TFrmZgjfzm::CheckOneTaxOffice() {
  if (!EmployeeCertificateOneOffice(area_)) return true;
  if (RecordsOfOneOffice(TickedRecords(), area_, taxOffice_)) return true;
  common::Warn("单次只能打印一个主管税务机关的职工缴费记录，请核对后重新提交。");
  return false;
}

// The total is reset first and summed in whole cents, so the caller's old value does not matter
// and amounts such as 0.1 and 0.2 add up to exactly 30.
nlohmann::json TFrmZgjfzm::CertificateRows(int64_t& totalCents) const {
  totalCents = 0;
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& record : TickedRecords()) {
    const int64_t cents = PaidCents(record);
    totalCents += cents;
    // Two keys hold more than they seem to: xh is the slip number, not a counter, and fkssqq is
    // the period text, such as "2022年12月至2023年02月" for a record spanning several months.
    rows.push_back({{"xh", rtl::JsonMemberText(record, "dzsphm")},
                    {"swzsjg", rtl::JsonMemberText(record, "zsswjgMc")},
                    {"sbjbjg", rtl::JsonMemberText(record, "sbjbjgMc")},
                    {"dwbh", TextOrEmpty(record, "dwsbbm")},
                    {"rybh", rtl::JsonMemberText(record, "grsbbm")},
                    {"zsxm", RecordLevyName(record, 0)},
                    {"zspm", RecordLevyName(record, 1)},
                    {"zszm", RecordLevyName(record, 2)},
                    {"fkssqq", CertificatePeriod(record)},
                    {"fkssqz", rtl::JsonMemberText(record, "fkssqz")},
                    {"rtkrq", EntryDate(record)},
                    {"sjtje", GroupedCentsText(cents)}});
  }
  return rows;
}

void TFrmZgjfzm::FetchSealPicture() { FetchCertificateSealPicture(area_, zjdzqz_, taxOffice_, seal_); }

// Called for each component just before it is printed. The total comes from totalCents_, which
// LoadCertificateReport has set by then. An exception is logged and not passed on, so one failing
// component does not break off the report.
void TFrmZgjfzm::FillReportObject(report::TfrxComponent& component) {
  try {
    if (auto* memo = dynamic_cast<report::TfrxMemoView*>(&component)) {
      if (memo->Name == "mmoXm") memo->Text = person_.xm;
      if (memo->Name == "mmoNsrsbh") memo->Text = person_.zjhm;
      if (memo->Name == "memoHj") memo->Text = GroupedCentsText(totalCents_);
      return;
    }
    // Reached by components that are not memos, and only where the area prints a seal picture;
    // seal_ must have been fetched before the report runs.
    if (EmployeeCertificateSealPicture(area_, zjdzqz_)) ShowSealPicture(component, seal_);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmZgjfzm.frxRpJfzmBeforePrint]异常：") + e.what());
  }
}

// Returns false with a text for the user when the template is missing or cannot be loaded. Filling
// the rows also sets totalCents_. The callback keeps a pointer to this view, so the view must
// outlive the report.
bool TFrmZgjfzm::LoadCertificateReport(TextDatasetReport& certificate, std::string& error) {
  const std::string path = EmployeeCertificateTemplatePath();
  if (!win::FileExists(path)) {
    error = "缺少文件：" + path;
    return false;
  }
  certificate.report.Errors().Clear();
  if (!certificate.report.LoadFromFile(path)) {
    error = "加载" + path + "异常。";
    return false;
  }
  certificate.Fill(kEmployeeCertificateFields, CertificateRows(totalCents_));
  certificate.report.OnBeforePrint = [this](report::TfrxComponent& component) { FillReportObject(component); };
  return true;
}

// Writes the PDF to path and then seals that same file. The report exists only inside the try
// block, so it is gone before sealing starts. On false, error holds the reason and a file may
// already exist at path.
bool TFrmZgjfzm::MakeSealedPdf(const std::string& path, std::string& error) {
  try {
    TextDatasetReport certificate(kEmployeeCertificateDataset);
    if (!LoadCertificateReport(certificate, error)) return false;
    win::ForceDirectories(std::filesystem::path(win::ResolvePath(path)).parent_path().string());
    if (!ExportVoucherPdf(certificate.report, path, error)) return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return SealEmployeeCertificatePdf(path, area_, taxOffice_, error);
}

void TFrmZgjfzm::PrintByPreview() {
  try {
    // Must come before ShowReport, since FillReportObject draws seal_ while the preview is being
    // built.
    FetchSealPicture();
    TextDatasetReport certificate(kEmployeeCertificateDataset);
    std::string error;
    if (!LoadCertificateReport(certificate, error)) return common::Warn(error);
    certificate.report.ShowReport();
  } catch (const std::exception& e) {
    common::Warn(std::string("打印异常：") + e.what());
    common::LogError(std::string("[TFrmZgjfzm.btnPrintClick]异常：") + e.what());
  }
}

void TFrmZgjfzm::btnPrintClick(vcl::TObject*) {
  if (!CheckOneTaxOffice()) return;
  // Area and switch decide between a sealed PDF and the preview with the seal picture. The PDF is
  // made through the callback, which receives the path to write to.
  if (EmployeeCertificatePrintsPdf(area_, zjdzqz_)) {
    return PrintCertificatePdf(*this, "处理中，请稍候",
                               [this](const std::string& path, std::string& error) { return MakeSealedPdf(path, error); });
  }
  PrintByPreview();
}

void TFrmZgjfzm::btnExportClick(vcl::TObject*) {
  if (!CheckOneTaxOffice()) return;
  const std::string target = ChooseExportTarget(FileNamePart(person_.xm) + "缴费记录.pdf", ".pdf");
  // An empty target means that no file was chosen; there is nothing to report.
  if (target.empty()) return;
  // An early answer that saves making and sealing a PDF for nothing. The copy below checks again,
  // because the file may appear in the meantime.
  if (win::FileExists(target)) return common::Warn("\"" + target + "\"已经存在。");
  // Made and sealed under a temporary name, then moved to a name nobody has taken meanwhile.
  std::string error;
  // The inner block ends before the message is shown: the hint closes, the form is enabled again
  // and the temporary PDF is dropped, in that order.
  bool done = false;
  {
    const TemporaryPdf temporary;
    const DisabledForm disabled(*this);
    const common::TWaitHint hint("处理中，请稍候");
    FetchSealPicture();
    done = MakeSealedPdf(temporary.Path(), error);
    try {
      // The copy is tried only if the PDF was made, so an error from MakeSealedPdf is kept. A
      // false result means that the target has come into being since the first check, and that
      // file stays untouched.
      if (done && !common::CopyToNewFile(temporary.Path(), target)) {
        error = "\"" + target + "\"已经存在。";
        done = false;
      }
    } catch (const std::exception&) {
      // A name the file system refuses (too long, say): the clerk chooses another.
      error = "导出失败：无法写入文件\"" + target + "\"。";
      done = false;
    }
  }
  if (done) common::GetIUIService()->ShowInfo("导出成功。", 0);
  else common::Warn(error);
}

void TFrmZgjfzm::PDF1Click(vcl::TObject* sender) { btnExportClick(sender); }

// Unlike the certificate, the spreadsheet may mix tax offices, so CheckOneTaxOffice is not called.
void TFrmZgjfzm::EXCEL1Click(vcl::TObject*) {
  std::vector<std::vector<std::string>> rows;
  // The size before the append gives the running number, so the rows count 1, 2, 3 whatever their
  // numbers in the grid.
  for (const auto& record : TickedRecords()) rows.push_back(EmployeeSheetRow(record, rows.size() + 1));
  std::vector<int> drop;
  // Rows are always built with all 13 cells, and the type column is dropped by index unless the
  // area shows it, which leaves 12.
  if (!rtl::SameText(AreaDifferValue("showXzlx"), "Y")) drop.push_back(kEmployeeTypeSheetColumn);
  ExportCertificateWorkbook(*this, FileNamePart(person_.xm) + "缴费记录.xlsx", kEmployeeSheetColumns, rows, drop);
}

}  // namespace velquor
