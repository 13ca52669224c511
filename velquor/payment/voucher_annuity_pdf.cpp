// The annuity option of area "42" in TFrmJkfsXz: every voucher becomes a PDF of its own, named by the
// chosen file name, "_" and its e-tax-slip number; annuity vouchers go on the annuity template with the
// annuity collection account and are sealed; the PDFs are opened one after another.

#include <map>
#include <set>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "report/pdf_export.h"
#include "report/report.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/data/client_data_set.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/widgets/shell_open.h"
#include "velquor/payment/voucher_dataset.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kSealFailures[] = "职业年金银行端缴费凭证签章失败：";
// Milliseconds, so 5000 is the five seconds between two openings.
constexpr uint32_t kAnnuityPdfOpenPause = 5000;
// Results of PrintZynjVoucher. kWritten and kUnsealed both leave a PDF to open and let the run go
// on; kAnnuityPdfStopped ends the whole run.
constexpr int kWritten = 0;
constexpr int kUnsealed = 1;
constexpr int kAnnuityPdfStopped = -1;

// The annuity template's text objects and the header member each shows ("" for the company's own).
const std::map<std::string, std::string> kHeaderObjects = {
    {"zyny_dzsphm", "dzsphm"},     {"zynj_swjgdm", "swjgdm"},   {"zyjn_swjgmc", "swjgmc"},
    {"zyjn_fkrmc", "fkrmc"},       {"zynj_skrmc", "skrmc"},     {"zynj_fkkhyhmc", "fkkhyhmc"},
    {"zynj_skkhyhmc", "skkhyhmc"}, {"zynj_fkrzh", "fkrzh"},     {"zynj_skrzh", "skrzh"},
    {"zynj_skxjrq", "skxjrq"},     {"zynj_hjjexx", "hjjexx"},   {"zynj_hjjedx", "hjjedx"}};

// Drops the extension first so that the slip number lands before ".pdf": "凭证.pdf" with "ZY001"
// gives "凭证_ZY001.pdf", or "凭证_ZY001(1).pdf" if that file exists. Call it right before writing,
// since the answer depends on the files present at that moment.
std::string VoucherPdfName(const std::string& fileName, const std::string& dzsphm) {
  return common::TCommonUtils::UniqueFileName(win::ChangeFileExt(fileName, "") + "_" + dzsphm + ".pdf");
}

// Loads the template, prepares the report on the data and writes it to pdfFile.
bool WriteVoucherPdf(const std::string& templatePath, vcl::TClientDataSet& data, const std::string& pdfFile,
                     const std::function<void(report::TfrxComponent&)>& beforePrint, std::string& err) {
  report::TfrxReport report;
  // The report gets a pointer to this dataset, which in turn points to data, so both have to live
  // until the export has finished.
  report::TfrxDBDataset dataset{kVoucherDatasetName, &data};
  report.DataSets.push_back(&dataset);
  report.OnBeforePrint = beforePrint;
  // Cleared so that a failure text below speaks of this load alone.
  report.Errors().Clear();
  if (!report.LoadFromFile(templatePath)) {
    err = "生成PDF失败：" + ReportErrors(report);
    return false;
  }
  return ExportVoucherPdf(report, pdfFile, err);
}

// One query per distinct (tax office, agency) pair of the annuity rows, in order of first appearance.
nlohmann::json AnnuityAccountQuery(const std::vector<nlohmann::json>& vouchers) {
  nlohmann::json query = nlohmann::json::array();
  std::set<std::string> seen;
  for (const auto& voucher : vouchers) {
    for (const auto& row : voucher) {
      const std::string swjg = rtl::JsonMemberText(row, "skssswjgDm");
      const std::string sbjbjg = rtl::JsonMemberText(row, "sbjbjgDm");
      // insert().second is true only for a new pair, so ten rows of one office and agency give one
      // entry. The "_" keeps "12" with "3" apart from "1" with "23". The set only detects repeats;
      // the array keeps the order.
      if (seen.insert(swjg + "_" + sbjbjg).second) query.push_back({{"swjgDm", swjg}, {"sbjbjgDm", sbjbjg}});
    }
  }
  return query;
}

// Returns the first account whose office and agency both equal those of one and the same voucher
// row. The order of the accounts decides when several match. With no match, or if accounts is no
// array, the result is JSON null, which PrintZynjVoucher accepts.
nlohmann::json FindZynjAccount(const nlohmann::json& voucher, const nlohmann::json& accounts) {
  if (!accounts.is_array()) return nullptr;
  for (const auto& account : accounts) {
    for (const auto& row : voucher) {
      if (rtl::JsonMemberText(row, "skssswjgDm") == rtl::JsonMemberText(account, "skssswjg_dm") &&
          rtl::JsonMemberText(row, "sbjbjgDm") == rtl::JsonMemberText(account, "sbjbjg_dm")) {
        return account;
      }
    }
  }
  return nullptr;
}

// The set has already merged equal texts and sorted them. Each line ends with a break, so text
// appended afterwards starts on a new line.
std::string EachOnItsLine(const std::set<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

// Runs as the report's OnBeforePrint callback and fills the memos from zynjHeader_, which must
// therefore be complete before the export starts. A null header leaves the component as it is.
void TFrmJkfsXz::PutAnnuityHeader(report::TfrxComponent& component) {
  if (zynjHeader_.is_null()) return;
  auto* memo = dynamic_cast<report::TfrxMemoView*>(&component);
  if (memo == nullptr) return;
  auto company = common::GetIKjywrInfo();
  // The company's number and name come from the logged company information, the other texts
  // through kHeaderObjects. A memo with an unlisted name keeps its template text.
  if (component.Name == "zynj_nsrsbh") memo->Text = company->GetKjywrbm();
  else if (component.Name == "zynj_nsrmc") memo->Text = company->GetKjywrmc();
  else if (auto found = kHeaderObjects.find(component.Name); found != kHeaderObjects.end())
    memo->Text = rtl::JsonMemberText(zynjHeader_, found->second);
}

// Fills zynjHeader_ and the records, writes the PDF, then seals it. On kUnsealed the file exists
// and pdfFile names it, while err carries the reason for the caller to collect.
int TFrmJkfsXz::PrintZynjVoucher(const nlohmann::json& voucher, const nlohmann::json& account,
                                 const std::string& fileName, std::string& err, std::string& pdfFile) {
  const std::string path = VoucherTemplatePath(kAnnuityVoucherTemplate);
  if (!win::FileExists(path)) {
    err = "缺少文件：" + path;
    return kAnnuityPdfStopped;
  }
  try {
    vcl::TClientDataSet data;
    DefineVoucherFields(data);
    // Started afresh for each voucher, so the collection account of the previous one cannot show
    // up on a voucher without an account.
    zynjHeader_ = nlohmann::json::object();
    if (!account.is_null()) {
      zynjHeader_["skrmc"] = rtl::JsonMemberText(account, "zynjgjhzhmc");
      zynjHeader_["skkhyhmc"] = rtl::JsonMemberText(account, "yhhbmc");
      zynjHeader_["skrzh"] = rtl::JsonMemberText(account, "zynjgjhyhzh");
    }
    // Office, payer and due date are taken from the first row only; the other rows add their
    // records and amounts. at(0) throws on an empty voucher, which the caller has filtered out.
    const nlohmann::json& first = voucher.at(0);
    zynjHeader_["dzsphm"] = rtl::JsonMemberText(first, "dzsphm");
    zynjHeader_["swjgdm"] = rtl::JsonMemberText(first, "skssswjgDm");
    zynjHeader_["swjgmc"] = TaxOfficeName(rtl::JsonMemberText(first, "skssswjgDm"));
    zynjHeader_["fkrmc"] = rtl::JsonMemberText(first, "zhmc");
    zynjHeader_["fkkhyhmc"] = rtl::JsonMemberText(first, "yhhbMc");
    zynjHeader_["fkrzh"] = rtl::JsonMemberText(first, "jkzh");
    zynjHeader_["skxjrq"] = rtl::JsonMemberText(first, "jkqx");
    for (const auto& row : voucher) AppendAnnuityVoucherRecord(data, row);
    // One total feeds both the figures and the capitals, so the two texts on the voucher agree.
    const common::Currency total = VoucherTotal(voucher);
    zynjHeader_["hjjexx"] = rtl::Format("%2n", {total.ToDouble()});
    zynjHeader_["hjjedx"] = common::TCommonUtils::AmountToCapital(total.ToDouble());
    pdfFile = VoucherPdfName(fileName, rtl::JsonMemberText(zynjHeader_, "dzsphm"));
    const auto beforePrint = [this](report::TfrxComponent& component) { PutAnnuityHeader(component); };
    // Sealing works on the finished file, so it comes after the export and is skipped when the
    // export fails.
    if (!WriteVoucherPdf(path, data, pdfFile, beforePrint, err)) return kAnnuityPdfStopped;
    return SealPdf(pdfFile, rtl::JsonMemberText(zynjHeader_, "swjgdm"), rtl::JsonMemberText(zynjHeader_, "swjgmc"), err) ? kWritten
                                                                                                       : kUnsealed;
  } catch (const std::exception& e) {
    err = e.what();
    return kAnnuityPdfStopped;
  }
}

// The basic counterpart of PrintZynjVoucher: no header callback and no sealing, so written or not
// written is all there is to report.
bool TFrmJkfsXz::PrintJbwxVoucher(const nlohmann::json& voucher, const std::string& fileName, std::string& err,
                                  std::string& pdfFile) {
  const std::string path = VoucherTemplatePath(kVoucherTemplate);
  if (!win::FileExists(path)) {
    err = "缺少文件：" + path;
    return false;
  }
  try {
    vcl::TClientDataSet data;
    DefineVoucherFields(data);
    // Computed before the loop because every record is given the total of the whole voucher.
    const common::Currency total = VoucherTotal(voucher);
    for (const auto& row : voucher) AppendVoucherRecord(data, row, false, total, nullptr);
    pdfFile = VoucherPdfName(fileName, rtl::JsonMemberText(voucher.at(0), "dzsphm"));
    return WriteVoucherPdf(path, data, pdfFile, nullptr, err);
  } catch (const std::exception& e) {
    err = e.what();
    return false;
  }
}

// Annuity vouchers are printed first, then the basic ones, whatever their order in the input. If
// one cannot be written the method returns false at once: files written before it stay on disk,
// but none is opened.
bool TFrmJkfsXz::PrintVouchersToPdf(const nlohmann::json& vouchers, const std::string& fileName, std::string& err) {
  SetEnabled(false);
  // The destructor enables the form again on every way out, including the early returns and
  // exceptions.
  struct Reenable {
    TFrmJkfsXz& form;
    ~Reenable() { form.SetEnabled(true); }
  } reenable{*this};
  std::vector<std::string> pdfFiles;
  std::set<std::string> sealFailures;
  {
    // The inner block ends the wait hint before the warning and the reader hint appear.
    common::TWaitHint hint("正在打印");
    std::vector<nlohmann::json> annuity;
    std::vector<nlohmann::json> basic;
    for (const auto& voucher : vouchers) {
      // Entries that are empty or no array are dropped without an error, so the print methods can
      // rely on a first row.
      if (voucher.is_array() && !voucher.empty()) (IsZynjVoucher(voucher) ? annuity : basic).push_back(voucher);
    }
    // The service is asked once for all annuity vouchers together, and not at all if there are
    // none. A failed query ends the run before any PDF is written.
    if (!annuity.empty()) {
      nlohmann::json accounts = nlohmann::json::array();
      auto service = common::GetISbfjnService();
      if (!service->synZynjgjzhxxCx(AnnuityAccountQuery(annuity), accounts)) {
        err = service->GetErrorMsg();
        return false;
      }
      for (const auto& voucher : annuity) {
        std::string pdfFile;
        const int rc = PrintZynjVoucher(voucher, FindZynjAccount(voucher, accounts), fileName, err, pdfFile);
        if (rc == kAnnuityPdfStopped) return false;
        // A missing seal does not stop the run: the reason is kept for one joint warning, and the
        // PDF is still opened. Being a set, it lists the same reason for several vouchers once.
        if (rc == kUnsealed) sealFailures.insert(err);
        pdfFiles.push_back(pdfFile);
      }
    }
    // Back to null, the state in which PutAnnuityHeader changes nothing, before the basic vouchers
    // are printed.
    zynjHeader_ = nullptr;
    for (const auto& voucher : basic) {
      std::string pdfFile;
      if (!PrintJbwxVoucher(voucher, fileName, err, pdfFile)) return false;
      pdfFiles.push_back(pdfFile);
    }
  }
  if (!sealFailures.empty()) {
    // A reprint gets just the reasons; a first print is also told to use the print record
    // function.
    const std::string text = reprint_ ? std::string(kSealFailures) + "\r\n" + EachOnItsLine(sealFailures)
                                      : kSealFailures + EachOnItsLine(sealFailures) + "请使用缴费凭证打印记录功能重新查询打印。";
    common::GetIUIService()->ShowWarning(text, 0);
  }
  ShowPdfReaderHint();
  for (size_t i = 0; i < pdfFiles.size(); ++i) {
    // The pause falls between files, not before the first: three PDFs mean two pauses, ten seconds
    // in all.
    if (i > 0) common::TCommonUtils::Delay(kAnnuityPdfOpenPause);
    OpenWrittenFile(pdfFiles[i]);
  }
  return true;
}

}  // namespace velquor
