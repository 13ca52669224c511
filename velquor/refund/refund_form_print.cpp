/*
 * Prints one refund application as a PDF, working on a temporary file until the result is
 * complete. The stored details and the application fill the report template, the export writes the
 * temporary file, the seal is put on that same file, and only then is it copied to the chosen name
 * and opened. Each step hands back an error text, and the first failure skips the steps after it.
 * The temporary file and the wait hint share one scope object, so both are gone before a warning
 * appears.
 */
#include "velquor/refund/refund_form_print.h"

#include <filesystem>
#include <map>

#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "report/report.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "vcl/controls/image.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/area_values.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/payment_names.h"
#include "velquor/widgets/shell_open.h"
#include "velquor/core/voucher_template.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_form_data.h"
#include "velquor/refund/refund_row_operations.h"
#include "velquor/widgets/tick_disc.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr int kTickSize = 20;
constexpr uint32_t kTickArgb = 0xFF333333;

std::string Taken(const std::string& path) { return "[" + path + "]已经存在，请选择其他文件名"; }

// The wait hint shown and the working file removed when the scope ends, whatever happened.
class WorkingPdf {
public:
  explicit WorkingPdf(std::string path) : path_(std::move(path)), hint_("正在处理") {}
  ~WorkingPdf() {
    hint_.Hide();
    // The error_code form keeps the destructor from throwing when the file is locked or already
    // gone.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  // A copy would remove the same file a second time, perhaps while the other object still uses it.
  WorkingPdf(const WorkingPdf&) = delete;
  WorkingPdf& operator=(const WorkingPdf&) = delete;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
  common::TWaitHint hint_;
};

nlohmann::json StoredDetails(const nlohmann::json& application) {
  // value() throws on anything but an object, hence the check before it. A missing id, an id
  // stored as text or a failed read all end in an empty array, and the form is then made with
  // blank lines and zero sums.
  const nlohmann::json id = application.is_object() ? application.value("id", nlohmann::json()) : nlohmann::json();
  nlohmann::json details;
  if (!id.is_number_integer() || !GetIDwtfglDAOIntf()->GetApplicationDetails(id.get<int32_t>(), details) ||
      !details.is_array()) {
    return nlohmann::json::array();
  }
  return details;
}

// The name the user picks, "" when cancelled.
std::string ChooseFormPdf() {
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.pdf|*.pdf");
  dialog->SetDefaultExt("*.pdf");
  // In this format "nn" is the minutes, as "mm" is the month; 5 March 2024 at 14:30:07 gives
  // "20240305143007".
  dialog->SetFileName("社会保险费退费申请表" + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + ".pdf");
  return dialog->Execute() ? dialog->FileName() : std::string();
}

// Runs for the report's components just before they print and matches them by name. A memo whose
// name is not in the map keeps its template text, so renaming an object in the template silently
// stops it from being filled.
void FillObject(report::TfrxComponent& component, const std::map<std::string, std::string>& texts,
                const std::string& tickedBox, const vcl::TImage& tick) {
  if (auto* memo = dynamic_cast<report::TfrxMemoView*>(&component)) {
    const auto text = texts.find(memo->Name);
    if (text != texts.end()) memo->Text = text->second;
    return;
  }
  auto* picture = dynamic_cast<report::TfrxPictureView*>(&component);
  if (picture != nullptr && !tickedBox.empty() && picture->Name == tickedBox) {
    picture->Picture.SetGraphic(tick.Picture().Graphic());
  }
}

}  // namespace

bool BuildRefundFormPdf(const std::string& path, const nlohmann::json& application, std::string& error) {
  const std::string templatePath = VoucherTemplatePath(kRefundFormTemplate);
  if (!win::FileExists(templatePath)) {
    error = "缺少文件：" + templatePath;
    return false;
  }
  try {
    report::TfrxReport report;
    report.Errors().Clear();
    if (!report.LoadFromFile(templatePath)) {
      error = "加载打印模板失败：" + ReportErrors(report);
      return false;
    }
    const nlohmann::json details = StoredDetails(application);
    vcl::TClientDataSet data;
    DefineRefundFormFields(data);
    AppendRefundFormLines(data, details);
    report::TfrxDBDataset dataset{kRefundFormDataset, &data};
    // The report gets only the address, so the dataset and the data behind it must live until the
    // export returns.
    report.DataSets.push_back(&dataset);
    const std::map<std::string, std::string> texts = RefundFormTexts(application, details);
    const std::string tickedBox = RefundFormTickedBox(application);
    std::unique_ptr<vcl::TImage, vcl::Freer> tick(vcl::Create<vcl::TImage>(nullptr));
    DrawTickDisc(*tick, kTickSize, kTickArgb);
    // The callback refers to locals of this block; the export has to finish before the block ends.
    report.OnBeforePrint = [&](report::TfrxComponent& component) { FillObject(component, texts, tickedBox, *tick); };
    return ExportVoucherPdf(report, path, error);
  } catch (const std::exception& e) {
    // A form that could not be made is a failure: it never goes on to the seal.
    error = std::string("生成PDF失败：") + e.what();
    return false;
  }
}

bool SealRefundFormPdf(const std::string& path, const std::string& swjgDm, std::string& error) {
  error.clear();
  auto seals = common::GetISealService();
  if (common::GetISyspzxxIntf()->IsZjdzqz()) {
    // The national seal is tried first and its answer is final: a failure here does not fall back
    // to the office's own seal.
    return seals->synZjdzqz(path, kRefundFormSealKeyword, TSealUtils::TaxOfficeChain(swjgDm), error);
  }
  // With the national seal off, other areas get true and an unchanged file, so true does not prove
  // that a seal was put on.
  if (CurrentAreaCode() != "22") return true;
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  std::string sealId;
  std::string sealOffice;
  if (!seals->GetSealIdByNet(TSealUtils::TaxOfficeCodes(swjgDm), djxh, sealId, sealOffice, error)) return false;
  // The lookup can succeed and still bring no id; that case gets its own message naming the
  // office.
  if (sealId.empty()) {
    error = TaxOfficeName(swjgDm) + "找不到对应的签章信息。";
    return false;
  }
  return seals->synGzdzqz(swjgDm, "", sealId, kRefundFormSealKeyword, path, djxh, error);
}

void PrintRefundApplication(const nlohmann::json& application) {
  if (CurrentAreaCode() != "22" || RefundRowKind(application) != 1) return;
  const std::string target = ChooseFormPdf();
  if (target.empty()) return;
  // Tells the user early, before any work is done. The check that counts is the later copy,
  // because a file of that name can appear in the meantime.
  if (win::FileExists(target)) {
    common::Warn(Taken(target));
    return;
  }
  // A new empty file only the user may read, in the user's private temporary folder.
  const std::string workingPath = win::GetTempFileName("", "tfsqb");
  if (workingPath.empty()) {
    common::Warn("生成PDF失败：无法创建临时文件");
    return;
  }
  // Declared outside the block so that the text outlives it: the hint is hidden and the working
  // file removed before the warning box opens.
  std::string warning;
  {
    WorkingPdf working(workingPath);
    std::string error;
    if (!BuildRefundFormPdf(working.Path(), application, error)) {
      // The build's messages are already complete, while the seal's get their prefix here.
      warning = error;
    } else if (!SealRefundFormPdf(working.Path(), RefundPathText(application, "swjgDm"), error)) {
      warning = "打印失败，失败原因：" + error;
    } else {
      try {
        // False means the target exists by now; other copy failures arrive as exceptions and are
        // told with their own text.
        if (!common::CopyToNewFile(working.Path(), target)) warning = Taken(target);
      } catch (const std::exception& e) {
        warning = std::string("打印失败，失败原因：") + e.what();
      }
    }
  }
  if (!warning.empty()) {
    common::Warn(warning);
    return;
  }
  OpenWrittenFile(target);
}

}  // namespace velquor
