// Printing the payment notices: one PDF per voucher number of the ticked lines from the template
// "Templates\print\社保缴费通知单.fr3", written under a name not taken yet and never over another file,
// sealed at "（盖章）" in area 45; the files are opened once all are made.

#include <filesystem>
#include <functional>
#include <fstream>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "report/pdf_export.h"
#include "report/report.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/decl_report_output.h"
#include "velquor/core/export_target.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/sbjftzd/sbjftzd_notice.h"
#include "velquor/declaration/sbjftzd/sbjftzd_view.h"
#include "velquor/widgets/top_splash.h"
#include "velquor/widgets/shell_open.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kPaymentNoticeTemplate[] = "Templates\\print\\社保缴费通知单.fr3";
constexpr char kNoticeDatasetName[] = "ds_shbxfjntzs";
constexpr char kSealedNoticeArea[] = "45";
constexpr uint32_t kNoticePdfOpenPause = 2000;
// One table drives both the definition of the dataset's fields and the copying of their values, so
// a column is added in one place. The size is the length of the string field, and longer texts
// need it raised.
struct PrintedNoticeField {
  const char* name;
  int size;
  std::string SbjftzdRow::*value;
};
constexpr PrintedNoticeField kPrintedNoticeFields[] = {
    {"xh", 20, &SbjftzdRow::xh},       {"sbjbjg", 200, &SbjftzdRow::sbjbjg}, {"dwbh", 40, &SbjftzdRow::dwbh},
    {"zsxm", 200, &SbjftzdRow::zsxm},  {"zspm", 200, &SbjftzdRow::zspm},     {"jfrs", 20, &SbjftzdRow::jfrs},
    {"jfjs", 40, &SbjftzdRow::jfjs},   {"jfbl", 20, &SbjftzdRow::jfbl},     {"yjfe", 40, &SbjftzdRow::yjfe},
    {"ybtfe", 40, &SbjftzdRow::ybtfe}, {"djfe", 40, &SbjftzdRow::djfe},     {"sjfe", 40, &SbjftzdRow::sjfe},
    {"ssqq", 20, &SbjftzdRow::ssqq},   {"ssqz", 20, &SbjftzdRow::ssqz}};

std::string NoticeTemplatePath() {
  auto platform = common::GetIPlatformManager();
  std::string code;
  std::string folder;
  // The folder is looked up by the code of the current sub-application, so the code has to be
  // fetched first. The template's relative path is then resolved from that folder.
  platform->GetCurSubAppCode(code);
  platform->GetSubAppFolder(code, folder);
  return win::ResolvePathFrom(kPaymentNoticeTemplate, folder);
}

void FillDataSet(vcl::TClientDataSet& data, const SbjftzdNotice& notice) {
  for (const PrintedNoticeField& field : kPrintedNoticeFields)
    data.FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  // The fields are defined before this call because the dataset is built from those definitions;
  // rows can be appended only afterwards.
  data.CreateDataSet();
  for (const SbjftzdRow& row : notice.rows) {
    data.Append();
    for (const PrintedNoticeField& field : kPrintedNoticeFields)
      data.FieldByName(field.name).SetAsString(row.*field.value);
    data.Post();
  }
}

void FillMemos(report::TfrxReport& report, const SbjftzdNotice& notice) {
  auto company = common::GetIKjywrInfo();
  common::DictTable offices;
  common::GetDictSwjg(offices);
  std::string office;
  // The office is the one the company is registered with, not one taken from the lines. Without a
  // table its name stays empty.
  if (offices) offices->GetName(company->GetZgswjg(), office);
  SetReportMemo(report, "mmoNsrmc", company->GetKjywrmc());
  SetReportMemo(report, "mmoShxydm", company->GetKjywrbm());
  SetReportMemo(report, "mmoYjfeHj", common::GroupedAmountText(notice.yjfeTotal));
  SetReportMemo(report, "mmoYbtfeHj", common::GroupedAmountText(notice.ybtfeTotal));
  // The amount in words comes from the same total as "mmoYbtfeHj", so the two must be changed
  // together.
  SetReportMemo(report, "mmoJezjdx", common::TCommonUtils::AmountToCapital(notice.ybtfeTotal));
  SetReportMemo(report, "mmoSwjg", office);
  SetReportMemo(report, "mmoRq", rtl::FormatDateTime("yyyy年mm月dd日", rtl::Now()));
  SetReportMemo(report, "mmoYzpzxh", notice.voucher);
  // These two totals are already text, possibly "——", and so are not formatted here as the numeric
  // ones above are.
  SetReportMemo(report, "mmoDjfeHj", notice.djfeTotal);
  SetReportMemo(report, "mmoSjjnfeHj", notice.sjfeTotal);
}

// The report written beside the target, finished there (sealed) and copied to it only when no file has that
// name meanwhile, so a failed seal leaves no unsealed notice under the user's name.
bool ExportNewPdf(report::TfrxReport& report, const std::string& target, std::string& reason,
                  const std::function<bool(const std::string& part)>& finish) {
  const std::filesystem::path path(target);
  // For a target "a_1.pdf" this is ".a_1.pdf.part" in the same folder.
  const std::string part = (path.parent_path() / ("." + path.filename().string() + ".part")).string();
  const bool written = ExportVoucherPdf(report, part, reason);
  // From here on the partial file is removed on every way out, be it success, a failed seal or an
  // exception. An error while removing it is ignored, so it cannot hide the real result. The
  // struct refers to part, which is declared earlier and so outlives it.
  struct RemovePart {
    const std::string& part;
    ~RemovePart() {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
    }
  } removePart{part};
  // A report that was not written is never passed on for sealing. In both cases the reason has to
  // be set by the step that failed, as nothing is added here.
  if (!written || !finish(part)) return false;
  if (!common::CopyToNewFile(part, target)) {
    reason = "\"" + target + "\"已经存在。";
    return false;
  }
  // Where the system has POSIX permissions, this replaces those of the target, so that only its
  // owner can read or write it.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return true;
}

}  // namespace

// Makes the files one voucher at a time and stops at the first failure. Files finished before it
// remain on disk but are not opened, and the user sees only the reason for the failure.
void TFrmSbjftzddy::btnPrintClick(vcl::TObject*) {
  RunGuarded("TFrmSbjftzddy.btnPrintClick", [this] {
    auto ui = common::GetIUIService();
    const std::string path = NoticeTemplatePath();
    if (!win::FileExists(path)) return ui->ShowWarning("缺少文件：" + path, 0);
    const std::string chosen = ChooseExportTarget("社保缴费通知单.pdf", ".pdf");
    if (chosen.empty()) return;
    // A relative name is taken from the application folder, as the PDF export takes it.
    const std::string base = win::ChangeFileExt(win::ResolvePath(chosen), "");
    ShowTopSplash("正在打印");
    // Keeps a second click from starting another run while this one works.
    btnPrint->SetEnabled(false);
    std::vector<std::string> made;
    std::string reason;
    bool printed = true;
    for (const auto& group : GroupByVoucher(TickedRecords())) {
      const std::string voucher = SbjftzdText(group.front(), "yzpzxh");
      // A number that is no plain run of digits and letters never becomes part of a path.
      if (!IsFileSafeVoucher(voucher)) {
        reason = "应征凭证序号不能用作文件名。";
        printed = false;
        break;
      }
      const std::string file = common::TCommonUtils::UniqueFileName(base + "_" + voucher + ".pdf");
      // Caught inside the loop so that an exception takes the same path as a returned failure, and
      // the splash is hidden and the button enabled again below.
      try {
        printed = PrintNotice(group, file, reason);
      } catch (const std::exception& e) {
        reason = e.what();
        printed = false;
      }
      if (!printed) break;
      made.push_back(file);
    }
    HideTopSplash();
    btnPrint->SetEnabled(true);
    if (!printed) return ui->ShowWarning("打印失败：" + reason, 0);
    ShowPdfReaderHint();
    for (size_t i = 0; i < made.size(); ++i) {
      // The pause falls between two files, so a single notice opens at once.
      if (i > 0) common::TCommonUtils::Delay(kNoticePdfOpenPause);
      OpenWrittenFile(made[i]);
    }
  });
}

// Builds one voucher's notice, loads the template, fills it and exports it. On false the reason is
// meant for the user, and btnPrintClick shows it after its own prefix.
bool TFrmSbjftzddy::PrintNotice(const std::vector<nlohmann::json>& group, const std::string& file,
                                std::string& reason) {
  HdsbRowNames names;
  const SbjftzdNotice notice = BuildSbjftzdNotice(group, names);
  vcl::TClientDataSet data;
  FillDataSet(data, notice);
  report::TfrxReport report;
  report::TfrxDBDataset dataset{kNoticeDatasetName, &data};
  // The dataset is registered under its name before the template is loaded. The report keeps only
  // a pointer, so the dataset and its data must live until the export is done.
  report.DataSets.push_back(&dataset);
  // Cleared so that the message for a failed load contains nothing from before.
  report.Errors().Clear();
  if (!report.LoadFromFile(NoticeTemplatePath())) {
    reason = "加载打印模板失败：" + ReportErrors(report);
    return false;
  }
  // Comes after loading, because the memos it fills belong to the template.
  FillMemos(report, notice);
  // The partial file is written to this folder too, so it must exist before the export starts.
  win::ForceDirectories(std::filesystem::path(file).parent_path().string());
  // The callback writes to the same reason, which is how a sealing error reaches the user.
  return ExportNewPdf(report, file, reason, [&](const std::string& part) { return SealNotice(part, reason); });
}

bool TFrmSbjftzddy::SealNotice(const std::string& file, std::string& reason) {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  // Other areas need no seal, so the file counts as finished and the export goes on.
  if (area != kSealedNoticeArea) return true;
  auto company = common::GetIKjywrInfo();
  const std::string zgswjg = company->GetZgswjg();
  const std::string djxh = company->GetDjxh();
  auto seals = common::GetISealService();
  std::string sealId;
  std::string sealOffice;
  if (!seals->GetSealIdByNet(TSealUtils::TaxOfficeCodes(zgswjg), djxh, sealId, sealOffice, reason)) return false;
  // The query can succeed and still find no seal. That is treated as a failure too, with a message
  // that names the office, so no unsealed notice is handed out in this area.
  if (sealId.empty()) {
    common::DictTable offices;
    common::GetDictSwjg(offices);
    std::string name;
    if (offices) offices->GetName(zgswjg, name);
    reason = name + "找不到对应的签章信息。";
    return false;
  }
  // Works on the partial file, before it is copied to its final name, and looks for the place to
  // seal by the text "（盖章）", which the template therefore has to contain.
  return seals->synGxDzqz(djxh, file, "（盖章）", sealId, 100, 100, reason);
}

}  // namespace velquor
