// Printing of TFrmDzjfpzDy: the ticked lines gathered into numbered, signed vouchers, each rendered from
// "电子缴费凭证.fr3" into a PDF of the Temp folder and handed to the payment manager, or, in area 4403, all
// shown in one preview of "电子缴费凭证_4403.fr3" and recorded.

#include <filesystem>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/payment_voucher_store_accessor.h"
#include "common/service_accessors.h"
#include "common/text_signing_accessor.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/base64.h"
#include "rtl/clock.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dy_view.h"
#include "velquor/certificate/temporary_pdf.h"
#include "velquor/certificate/voucher_grouping.h"
#include "velquor/certificate/voucher_making.h"
#include "velquor/certificate/voucher_report.h"
#include "velquor/core/area_values.h"
#include "velquor/core/deposit_account_routines.h"
#include "velquor/core/payment_json.h"
#include "velquor/widgets/shell_open.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

// Turns the ticked lines into vouchers and puts them out in one of two ways. btnPrintClick asks
// for consent and lets MakeVouchers group, number and sign the lines; PrintAll then renders and
// stores one PDF per voucher, or PreviewVouchers4403 shows them all in one report. During the PDF
// way the member voucher_ holds the voucher in work, since the report's callback can reach the
// data only through it. Both ways end by repeating the last query, unless nothing was printed or
// shown.
constexpr char kPaymentVoucherTemplate[] = "Templates\\print\\电子缴费凭证.fr3";
constexpr char kPaymentVoucherTemplate4403[] = "Templates\\print\\电子缴费凭证_4403.fr3";
constexpr uint32_t kBetweenVouchersMs = 50;
constexpr uint32_t kBetweenOpeningsMs = 5000;

// The same test picks the template and the way of printing, so the two cannot disagree.
bool PreviewArea() { return CurrentAreaCode() == kVoucherPreviewArea; }

std::string StoreError() {
  std::string text;
  common::GetIPaymentVoucherStore()->GetErrorText(text);
  return text;
}

// The signature string of a voucher: Base64 of the host's signature over the 8-bit text.
std::string SignVoucher(const nlohmann::json& line, double now, const std::string& no) {
  std::string signature;
  common::GetITextSigning()->SignText(VoucherSignText(line, now, no), signature);
  return rtl::Base64Encode(signature);
}

// Enables the button again on every way out of the print.
class PrintButtonHeld {
public:
  explicit PrintButtonHeld(controls::TNuvSpeedButton& button) : button_(button) { button_.SetEnabled(false); }
  ~PrintButtonHeld() { button_.SetEnabled(true); }
  // A copy would enable the button when it is destroyed, while the print is still running.
  PrintButtonHeld(const PrintButtonHeld&) = delete;
  PrintButtonHeld& operator=(const PrintButtonHeld&) = delete;

private:
  controls::TNuvSpeedButton& button_;
};

}  // namespace

std::string TFrmDzjfpzDy::GetTemplatePath() {
  return win::ResolvePathFrom(PreviewArea() ? kPaymentVoucherTemplate4403 : kPaymentVoucherTemplate, AppFolder());
}

nlohmann::json TFrmDzjfpzDy::MakeVouchers() {
  std::string seed;
  common::GetIPaymentVoucherStore()->GetDzjfpzCounter(seed);
  // The counter is raised before each use, so a seed of 7 gives the first voucher number 8 and the
  // second 9.
  int64_t counter = VoucherCounterSeed(seed);
  // Entry i belongs to grid row i + 1 and so to lines_[i]. A row without a box of its own counts
  // as not ticked here.
  std::vector<bool> ticked;
  for (int row = 1; row < grid_->RowCount(); ++row) {
    bool state = false;
    ticked.push_back(grid_->GetCheckBoxState(0, row, state) && state);
  }
  nlohmann::json vouchers = nlohmann::json::array();
  for (const auto& indexes : GroupVoucherLines(lines_, ticked)) {
    // The time is read once per voucher because it goes into both the number and the signed text;
    // two readings could fall on different sides of a second or a day.
    const double now = rtl::Now();
    const nlohmann::json& first = lines_[indexes.front()];
    const std::string no = VoucherNumber(++counter, now);
    // The voucher is made and signed from the first line of its group, and the others are added
    // after it, which is why the loop below starts at 1.
    nlohmann::json voucher = NewVoucher(first, no, SignVoucher(first, now, no));
    for (size_t index = 1; index < indexes.size(); ++index) AddVoucherLine(voucher, lines_[indexes[index]]);
    vouchers.push_back(std::move(voucher));
  }
  return vouchers;
}

void TFrmDzjfpzDy::btnPrintClick(vcl::TObject*) {
  if (!common::GetIUIService()->AskYesNo("是否确认打印电子缴费凭证？", 0)) return;
  const PrintButtonHeld held(*btnPrint);
  nlohmann::json vouchers;
  try {
    vouchers = MakeVouchers();
  } catch (const std::exception& e) {
    // The signing failed; no voucher number was handed out to the store.
    common::LogError(std::string("[TFrmDzjfpzDy.btnPrintClick]") + e.what());
    return common::Warn(std::string("打印异常：") + e.what());
  }
  // Without a ticked line the print ends quietly. PrintAll relies on this, as it divides by the
  // number of vouchers.
  if (vouchers.empty()) return;
  if (!PreviewArea()) return PrintAll(vouchers);
  if (!PreviewVouchers4403(vouchers)) return;
  auto store = common::GetIPaymentVoucherStore();
  // Vouchers are recorded only after the preview has been shown; a missing or unreadable template
  // leaves the store untouched.
  for (const auto& voucher : vouchers) store->SaveDzjfpzPreview(voucher);
  Requery();
}

void TFrmDzjfpzDy::PrintAll(nlohmann::json& vouchers) {
  size_t successes = 0;
  {
    ShownProgress progress("打印处理中", kVoucherPrintProgressMax, "进度");
    // Whole-number division: a maximum of 100 would give three vouchers 33 steps each and leave
    // the last one unused.
    const int step = kVoucherPrintProgressMax / static_cast<int>(vouchers.size());
    for (auto& voucher : vouchers) {
      // The voucher is copied into the member for the rendering and copied back afterwards.
      // Without the way back, OpenPrinted would find neither the success flag nor the file name.
      voucher_ = voucher;
      if (PrintVoucherPdf(progress.Get(), step)) ++successes;
      voucher = voucher_;
      common::TCommonUtils::Delay(kBetweenVouchersMs);
    }
  }
  if (successes == 0) return common::Warn("打印失败。");
  if (successes == vouchers.size()) common::Inform("打印成功。");
  else common::Inform("共打印" + std::to_string(vouchers.size()) + "份，成功" + std::to_string(successes) + "份");
  btnPrint->SetEnabled(true);
  // The list is refreshed before the files are opened, since the opening can take several seconds
  // per file. The vouchers are a separate array and are not touched by the new lines.
  Requery();
  OpenPrinted(vouchers);
}

void TFrmDzjfpzDy::OpenPrinted(const nlohmann::json& vouchers) {
  bool hinted = false;
  for (size_t index = 0; index < vouchers.size(); ++index) {
    // Failed vouchers are passed over without a pause. If the first and third of three succeeded,
    // the hint comes once, the first file opens, five seconds pass and the third opens.
    if (!MemberFlag(vouchers[index], "success")) continue;
    if (!hinted) ShowPdfReaderHint();
    hinted = true;
    OpenWrittenFile(rtl::JsonMemberText(vouchers[index], "pdfFile"));
    if (index + 1 < vouchers.size()) common::TCommonUtils::Delay(kBetweenOpeningsMs);
  }
}

void TFrmDzjfpzDy::Requery() {
  nlohmann::json lines;
  // Repeats the query with the bounds of the last accepted search, not with what the date boxes
  // show now. If it fails, the old rows stay and no message is given.
  if (common::GetIPaymentVoucherStore()->QueryDzjfpz(query_, lines) && lines.is_array()) ShowQueried(std::move(lines));
}

void TFrmDzjfpzDy::FillVoucherMemo(report::TfrxComponent& component) {
  auto* memo = dynamic_cast<report::TfrxMemoView*>(&component);
  std::string text;
  // Called for each component as the report is prepared. A memo whose name VoucherMemoText does
  // not know keeps the text of the template.
  if (memo != nullptr && VoucherMemoText(memo->Name, voucher_, CurrentVoucherCompany(), text)) memo->Text = text;
}

// Returns true only if the PDF was written and also accepted by the store. Errors are put into the
// voucher instead of being shown, so one failure does not stop the vouchers after it.
bool TFrmDzjfpzDy::PrintVoucherPdf(host::IProgressView* progress, int step) {
  std::string error;
  try {
    const std::string path = GetTemplatePath();
    // The sums have to be in voucher_ before the rows and the memos are taken from it.
    SumVoucherLines(voucher_);
    TextDatasetReport voucher(kVoucherDataSet);
    voucher.Fill(VoucherLineFields(), VoucherLineRows(voucher_));
    if (!win::FileExists(path)) {
      error = "缺少文件：" + path;
    } else {
      // The Temp folder is created before the export needs it for its file.
      win::ForceDirectories(win::ResolvePath(win::ResolvePathFrom("Temp", AppFolder())));
      voucher.report.Errors().Clear();
      if (!voucher.report.LoadFromFile(path)) error = "加载打印模板异常。";
    }
    if (error.empty()) {
      const std::string pdf = NewTemporaryPdfPath();
      // The callback has to be attached before PrepareReport, which is when the memos are filled.
      voucher.report.OnBeforePrint = [this](report::TfrxComponent& component) { FillVoucherMemo(component); };
      if (!voucher.report.PrepareReport()) error = "生成PDF失败。";
      else if (ExportVoucherPdf(voucher.report, pdf, error)) {
        voucher_["pdfFile"] = pdf;
        const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
        // If the store refuses the file, pdfFile stays set but the success flag does not, so the
        // file is not opened later.
        if (common::GetIPaymentVoucherStore()->SaveDzjfpzPdf(djxh, voucher_, progress, step)) {
          voucher_["success"] = true;
          return true;
        }
        error = StoreError();
      }
    }
  } catch (const std::exception& e) {
    error = std::string("生成PDF异常：") + e.what();
  }
  SetVoucherError(voucher_, error);
  return false;
}

// Returns false, after a warning of its own, if no preview could be shown, which tells the caller
// to record nothing. A single report carries the rows of all vouchers.
bool TFrmDzjfpzDy::PreviewVouchers4403(const nlohmann::json& vouchers) {
  try {
    const std::string path = GetTemplatePath();
    if (!win::FileExists(path)) {
      common::Warn("缺少文件：" + path);
      return false;
    }
    TextDatasetReport preview(kVoucherPreviewDataSet);
    preview.Fill(VoucherPreviewFields(), VoucherPreviewRows(vouchers, CurrentVoucherCompany()));
    preview.report.Errors().Clear();
    if (!preview.report.LoadFromFile(path)) {
      common::Warn(ReportErrors(preview.report));
      return false;
    }
    preview.report.ShowReport();
    return true;
  } catch (const std::exception& e) {
    common::Warn(std::string("打印异常：") + e.what());
    return false;
  }
}

}  // namespace velquor
