// The payment notices of TFrmSbfYjxxcx's HR-assessed variant: one PDF per competent tax office, from the
// notice template of the running sub-application, sealed by the seal service in region "31", then
// opened. A notice never replaces a file: a taken name gets "(1)", "(2)" ... and the PDF is written to a
// private temporary file that takes its name only while the name is free.

#include <filesystem>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/seal_service_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "report/pdf_export.h"
#include "report/report.h"
#include "rtl/json_member_text.h"
#include "rtl/private_file_builder.h"
#include "rtl/strings.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/area_values.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/export_target.h"
#include "velquor/core/file_names.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/voucher_template.h"
#include "velquor/query/yjxx/non_null_member_text.h"
#include "velquor/query/yjxx/yjxx_view.h"
#include "velquor/widgets/disabled_while_running.h"
#include "velquor/widgets/shell_open.h"
#include "win/path.h"

namespace velquor {

namespace {

// Turns the shown records into PDF notices. The button handler obtains a base path,
// DownloadNotices groups the records by tax office, and RenderNotice takes each group through
// sorting, dataset, template, PDF and seal. All notices share noticeData_, which CreateNoticeData
// must have created before the first one and which is refilled for each group. Failures come back
// as false with a text in error, and the first one ends the run.
constexpr char kNoticeTemplate[] = "Templates\\print\\社保保险费缴纳通知书.fr3";
constexpr char kNoticeDataset[] = "ds_shbxfjntzs";
constexpr char kSealKeyWord[] = "code:主管税务机关（电子签章） ";
constexpr uint32_t kOpeningGap = 5000;

struct NoticeTextField {
  const char* name;
  int size;
};

// Field names and sizes of the notice dataset. FillNoticeData assigns its texts by position, so a
// field added, removed or moved here needs the same change in the texts array there.
constexpr NoticeTextField kPayableNoticeFields[] = {{"nsrsbh", 40},  {"nsrmc", 200},  {"dwbh", 30},  {"swjgmc", 200},
                                                    {"zsxmmc", 200}, {"zspmmc", 200}, {"jflx", 100}, {"ssqq", 20},
                                                    {"ssqz", 20},    {"yjfe", 30},    {"hjxx", 200}, {"hjdx", 200}};

// The unit totals of a notice in whole cents, by unit number without regard to case.
std::vector<std::pair<std::string, common::Currency>> UnitTotals(const nlohmann::json& group) {
  std::vector<std::pair<std::string, common::Currency>> totals;
  for (const nlohmann::json& record : group) {
    const std::string unit = rtl::JsonMemberText(record, "dwsbbm");
    // Units that differ only in case share one entry, under the spelling met first: "A1" with
    // 100.00 and "a1" with 50.00 give a single "A1" with 150.00.
    auto found = std::find_if(totals.begin(), totals.end(),
                              [&](const auto& entry) { return rtl::SameText(entry.first, unit); });
    if (found == totals.end())
      totals.emplace_back(unit, MemberAmount(record, "jfje"));
    else
      found->second = AddAmounts(found->second, MemberAmount(record, "jfje"));
  }
  return totals;
}

common::Currency UnitTotal(const std::vector<std::pair<std::string, common::Currency>>& totals,
                           const std::string& unit) {
  for (const auto& [name, total] : totals) {
    if (rtl::SameText(name, unit)) return total;
  }
  // FillNoticeData looks up only units of the group the totals were built from, so this zero is
  // just a fallback for a unit that is not listed.
  return common::Currency();
}

bool ExportNoticePdf(report::TfrxReport& report, const std::string& target, std::string& error) {
  rtl::PrivateFileBuilder file(target);
  report::TfrxPDFExport pdf;
  pdf.DefaultPath = win::ExtractFilePath(target);
  // The report writes to the builder's path, not to the target. Publish then gives the finished
  // PDF its real name, so a failed export leaves nothing under that name.
  pdf.FileName = file.BuildingPath();
  pdf.ShowDialog = false;
  pdf.OverwritePrompt = false;
  pdf.OpenAfterExport = false;
  pdf.Quality = 95;
  if (!report.PrepareReport() || !report.Export(pdf)) {
    error = "生成PDF失败：" + ReportErrors(report);
    return false;
  }
  // NoticeFileName picked a free name, but another program may have taken it while the PDF was
  // being made; Publish then fails and the existing file is kept.
  if (file.Publish()) return true;
  error = "生成PDF失败：\"" + target + "\"已经存在。";
  return false;
}

}  // namespace

void TFrmSbfYjxxcx::btnExportShbxfjntzsClick(vcl::TObject*) {
  const std::string target = ChooseExportTarget("社会保险费缴纳通知书.pdf", ".pdf");
  if (target.empty()) return;
  if (win::FileExists(target)) return common::GetIUIService()->ShowWarning("\"" + target + "\"已经存在。", 0);
  DisabledWhileRunning downloading(*btnExportShbxfjntzs);
  DownloadNotices(target);
}

// Appends the record to the group with the same office code, ignoring case, or opens a new group.
// Groups therefore keep the order in which their offices first appear in shown_ and are never
// empty, which is what makes the group[0] accesses valid. The records are copies, so sorting a
// group later does not disturb the grid's order.
void TFrmSbfYjxxcx::GroupByTaxOffice(const nlohmann::json& record, nlohmann::json& groups) {
  const std::string office = rtl::JsonMemberText(record, "zgswjgDm");
  for (nlohmann::json& group : groups) {
    if (rtl::SameText(rtl::JsonMemberText(group[0], "zgswjgDm"), office)) {
      group.push_back(record);
      return;
    }
  }
  groups.push_back(nlohmann::json::array({record}));
}

// Builds the name from the base path without its extension, the office name and, if needed, a
// counter. With base "a.pdf" and office "X" it tries "a_X.pdf", then "a_X(1).pdf", then
// "a_X(2).pdf", until one is free. The counter also separates two offices with the same name,
// because the earlier notice is already on disk when the next name is chosen.
std::string TFrmSbfYjxxcx::NoticeFileName(const std::string& basePath, const std::string& officeName) {
  const std::string stem = win::ChangeFileExt(basePath, "") + "_" + FileNamePart(officeName);
  std::string name = stem + ".pdf";
  for (int n = 1; win::FileExists(name); ++n) name = stem + "(" + std::to_string(n) + ").pdf";
  return name;
}

void TFrmSbfYjxxcx::DownloadNotices(const std::string& basePath) {
  nlohmann::json groups = nlohmann::json::array();
  for (const nlohmann::json& record : shown_) GroupByTaxOffice(record, groups);
  std::vector<std::string> produced;
  std::string error;
  {
    // The total allows 100 steps for each group, matching the step passed to RenderNotice; change
    // both together. The block closes the display before the result message.
    ProgressDisplay progress("正在处理，请稍候", static_cast<int>(groups.size()) * 100);
    for (nlohmann::json& group : groups) {
      std::string file;
      // Stops at the first failure, so the failure count in the message includes groups that were
      // not tried. With five groups and an error in the third, it reports two done and three
      // failed, with the third group's error as the reason.
      if (!RenderNotice(basePath, group, file, error, progress.View(), 100)) break;
      produced.push_back(file);
    }
  }
  auto ui = common::GetIUIService();
  if (produced.size() == groups.size()) {
    ui->ShowInfo("下载成功！", 0);
  } else {
    ui->ShowWarning("总" + std::to_string(groups.size()) + "份通知书，成功" + std::to_string(produced.size()) +
                        "份，失败" + std::to_string(groups.size() - produced.size()) + "份，失败原因：" + error,
                    0);
  }
  if (produced.empty()) return;
  ShowPdfReaderHint();
  for (size_t i = 0; i < produced.size(); ++i) {
    // Waits between two files but not before the first, so a single notice opens at once.
    if (i > 0) common::TCommonUtils::Delay(kOpeningGap);
    OpenWrittenFile(produced[i]);
  }
}

void TFrmSbfYjxxcx::CreateNoticeData() {
  noticeData_ = std::make_unique<vcl::TClientDataSet>();
  for (const auto& field : kPayableNoticeFields) {
    noticeData_->FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  }
  noticeData_->CreateDataSet();
}

void TFrmSbfYjxxcx::FillNoticeData(const nlohmann::json& group) {
  // Removes the rows of the previous notice, since the dataset is reused for every group.
  noticeData_->EmptyDataSet();
  const auto totals = UnitTotals(group);
  auto payer = common::GetIKjywrInfo();
  const std::string officeName = TaxOfficeName(rtl::JsonMemberText(group[0], "zgswjgDm"));
  for (const nlohmann::json& record : group) {
    const std::string unit = rtl::JsonMemberText(record, "dwsbbm");
    // Each row carries the total of its whole unit within this office's group, not only its own
    // amount. Two records of 100.00 and 50.00 for one unit both show 150.00 as total, beside their
    // own amounts.
    const common::Currency total = UnitTotal(totals, unit);
    const std::string totalText = common::GroupedAmountText(total);
    const std::string texts[] = {
        payer->GetKjywrbm(),
        payer->GetKjywrmc(),
        unit,
        officeName,
        LevyItemName(rtl::JsonMemberText(record, "zsxmDm"), "", 0),
        LevyItemName(rtl::JsonMemberText(record, "zsxmDm"), rtl::JsonMemberText(record, "zspmDm"), 1),
        DataSourceName(rtl::JsonMemberText(record, "sjly")),
        NonNullMemberText(record, "fkssqq"),
        NonNullMemberText(record, "fkssqz"),
        common::GroupedAmountText(MemberAmount(record, "jfje")),
        "金额合计（小写）：￥" + totalText,
        "金额合计（大写）：" + common::TCommonUtils::AmountToCapital(
                                   TextAmount(rtl::StringReplace(totalText, ",", "", rtl::ReplaceAll)).ToDouble())};
    noticeData_->Append();
    for (size_t i = 0; i < std::size(kPayableNoticeFields); ++i) {
      noticeData_->FieldByName(kPayableNoticeFields[i].name).SetAsString(texts[i]);
    }
    noticeData_->Post();
  }
}

bool TFrmSbfYjxxcx::RenderNotice(const std::string& basePath, nlohmann::json& group, std::string& file,
                                 std::string& error, host::IProgressView* progress, int32_t step) {
  // Exceptions derived from std::exception become the error text here, so DownloadNotices can
  // still report and open the notices finished before.
  try {
    const std::string templatePath = VoucherTemplatePath(kNoticeTemplate);
    if (!win::FileExists(templatePath)) {
      error = "缺少文件：" + templatePath;
      return false;
    }
    // Brings the rows of one unit together before they are written to the dataset in this order.
    // The sort may change which record is group[0], but the office code read from it is the same
    // for the whole group, apart from case.
    common::TCommonUtils::SortJsonArray(group, {"dwsbbm"}, true);
    FillNoticeData(group);
    report::TfrxReport report;
    report.Errors().Clear();
    if (!report.LoadFromFile(templatePath)) {
      error = "加载打印模板失败：" + ReportErrors(report);
      return false;
    }
    // The report keeps only a pointer to this local dataset, which must therefore live until the
    // export below is done.
    report::TfrxDBDataset dataset{kNoticeDataset, noticeData_.get()};
    report.DataSets.push_back(&dataset);
    const std::string office = rtl::JsonMemberText(group[0], "zgswjgDm");
    file = NoticeFileName(basePath, TaxOfficeName(office));
    win::ForceDirectories(std::filesystem::path(win::ResolvePath(file)).parent_path().string());
    if (!ExportNoticePdf(report, file, error)) return false;
    return SealNotice(file, office, error, progress, step);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool TFrmSbfYjxxcx::SealNotice(const std::string& path, const std::string& swjgDm, std::string& error,
                               host::IProgressView* progress, int32_t step) {
  // In other regions the notice counts as finished without a seal.
  if (CurrentAreaCode() != "31") return true;
  auto seals = common::GetISealService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  std::string sealId, sealOffice;
  if (!seals->GetSealIdByNet(TSealUtils::TaxOfficeCodes(swjgDm), djxh, sealId, sealOffice, error, progress, step / 2)) {
    return false;
  }
  // The lookup can succeed without finding a seal, so an empty id is treated as a failure with its
  // own message.
  if (sealId.empty()) {
    error = TaxOfficeName(swjgDm) + "找不到对应的签章信息。";
    return false;
  }
  // Finding the seal and applying it each take half of the notice's progress step: 50 and 50 of
  // 100.
  return seals->synDzjkgz(djxh, path, kSealKeyWord, sealId, error, progress, step / 2);
}

}  // namespace velquor
