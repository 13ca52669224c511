// Printing of a stored declaration in the detail mode: the form by the first item's data source, to the
// preview (打印) or to a PDF (导出, tag 1).

#include <memory>
#include <vector>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "report/report.h"
#include "rtl/memory_stream.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/seal_utils.h"
#include "velquor/declaration/decl_print_data.h"
#include "velquor/declaration/export_target.h"
#include "velquor/declaration/hdsbbbtx_view.h"
#include "velquor/declaration/row_names.h"
#include "velquor/payment/payment_names.h"
#include "velquor/payment/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kPdfFailure[] = "导出PDF失败：";

// Re-enables both buttons however the handler ends.
struct ButtonsOff {
  // Both uses of this list, disabling in the constructor and enabling in the destructor, go
  // through raw pointers, so the buttons must outlive the scope object.
  std::vector<controls::TNuvSpeedButton*> buttons;
  explicit ButtonsOff(std::vector<controls::TNuvSpeedButton*> list) : buttons(std::move(list)) {
    for (auto* button : buttons) button->SetEnabled(false);
  }
  ~ButtonsOff() {
    for (auto* button : buttons) button->SetEnabled(true);
  }
};

// A memo the template lacks is skipped silently. That is what lets FillPrintMemos send its list of
// names to forms with different layouts.
void SetMemo(report::TfrxReport& report, const char* name, const std::string& text) {
  if (auto* memo = report.FindMemo(name)) memo->Text = text;
}

}  // namespace

// Row 0 holds the titles, so the walk starts at 1. Rows without an item are left out, so the
// result can be shorter than the grid and is empty when no row has an item.
std::vector<rtl::ComPtr<host::IRcsbMx>> TfrmHdsbbbtx::ItemsInGridOrder() {
  std::vector<rtl::ComPtr<host::IRcsbMx>> items;
  for (int row = 1; row < grid_->RowCount(); ++row) {
    if (auto item = ItemOfRow(row)) items.push_back(item);
  }
  return items;
}

void TfrmHdsbbbtx::btnPrintClick(vcl::TObject* sender) {
  ButtonsOff off({btnPrint, btnExport});
  try {
    // Only a component with tag 1 asks for the PDF; a null sender or one that is no component
    // gives the preview.
    const bool toPdf = sender != nullptr && dynamic_cast<vcl::TComponent*>(sender) != nullptr &&
                       dynamic_cast<vcl::TComponent*>(sender)->Tag() == 1;
    PrintRecord(toPdf);
  } catch (const std::exception& e) {
    common::GetIUIService()->ShowWarning("系统异常，请稍后再试。", 0);
    common::LogError(std::string("[TfrmHdsbbbtx.btnPrintClick]异常：") + e.what());
  }
}

// Builds the data set, loads the template, fills its memos, then shows or exports the report. Each
// failed step warns and returns, and exceptions go up to btnPrintClick, whose scope object enables
// the buttons again.
void TfrmHdsbbbtx::PrintRecord(bool toPdf) {
  const auto items = ItemsInGridOrder();
  // The first item's data source decides the form for all items; with no items an empty source is
  // looked up.
  const DeclPrintKind& kind = DeclPrintKindOf(items.empty() ? "" : ItemText(*items[0], &host::IRcsbMx::GetSjly));
  vcl::TClientDataSet data;
  DefineDeclPrintFields(kind, data);
  FillDeclPrintData(kind, items, data);
  // The picture is a member and outlives a print run, so without this a seal fetched for an
  // earlier run could appear on a form that takes none.
  sealPicture_.clear();
  if (kind.takesSeal && !common::GetISyspzxxIntf()->IsZjdzqz() && area_ == "46") FetchSealPicture();
  auto ui = common::GetIUIService();
  const std::string path = VoucherTemplatePath(kind.templateFile);
  if (!win::FileExists(path)) {
    ui->ShowWarning("缺少文件：" + path, 0);
    return;
  }
  report::TfrxReport report;
  // The dataset points at data and the report at the dataset. All three are locals, so showing or
  // exporting must be finished before this method returns.
  report::TfrxDBDataset dataset{kind.dataset, &data};
  report.DataSets.push_back(&dataset);
  // Must be set before ShowReport or PrepareReport, since the seal is put in through this hook and
  // not by FillPrintMemos.
  report.OnBeforePrint = [this](report::TfrxComponent& component) { PutSealPicture(component); };
  report.Errors().Clear();
  if (!report.LoadFromFile(path)) {
    ui->ShowWarning("加载" + path + "异常。", 0);
    return;
  }
  FillPrintMemos(report, kind);
  if (!toPdf) {
    report.ShowReport();
    return;
  }
  const std::string target = ChooseExportTarget(kind.pdfName, ".pdf");
  if (target.empty()) return;
  // An existing file is refused rather than overwritten, before the report is prepared.
  if (win::FileExists(target)) {
    ui->ShowWarning("\"" + target + "\"已经存在。", 0);
    return;
  }
  std::string error;
  if (!report.PrepareReport() || !ExportVoucherPdf(report, target, error)) {
    ui->ShowWarning(kPdfFailure + ReportErrors(report), 0);
    return;
  }
  ui->ShowInfo("导出PDF成功。", 0);
}

void TfrmHdsbbbtx::FillPrintMemos(report::TfrxReport& report, const DeclPrintKind& kind) {
  using common::TCommonUtils;
  auto company = common::GetIKjywrInfo();
  // Forms for source "02" use memo names ending in _tsjf, so most names below come in pairs.
  const bool special = kind.source == "02";
  SetMemo(report, special ? "mmoDwmc_tsjf" : "mmoDwmc", company->GetKjywrmc());
  SetMemo(report, special ? "mmoNsrsbh_tsjf" : "mmoNsrsbh", company->GetKjywrbm());
  // Area "61" in mode 1 prints "--" in place of the base total; the other totals stay amounts.
  SetMemo(report, "mmoJfjsZe", area_ == "61" && sbms_ == 1 ? "--" : TCommonUtils::FormatAmount(totals_.jfjs));
  SetMemo(report, special ? "mmoYjfehj_tsjf" : "mmoYjfeZe", TCommonUtils::FormatAmount(totals_.zje));
  SetMemo(report, "mmoJmfeZe", TCommonUtils::FormatAmount(totals_.jmfe));
  SetMemo(report, "mmoYbtfeZe", TCommonUtils::FormatAmount(totals_.ybtfe));
  if (kind.source == "01") {
    SetMemo(report, "mmoDjfeZe", TCommonUtils::FormatAmount(totals_.djje));
    SetMemo(report, "mmoSjyjnfeZe", TCommonUtils::FormatAmount(totals_.sjjnfe));
  }
  // Area "46" prints its seal instead of the office's name on the unit-payer forms.
  const std::string office = area_ == "46" && !special ? "" : TaxOfficeName(recordFacts_.slswjgDm);
  SetMemo(report, special ? "mmoSlswjg_tsjf" : "mmoSlswjg", "*受理税务机关：" + office);
  SetMemo(report, special ? "mmoSlr_tsjf" : "mmoSlr", "*受理人:" + AcceptorName(recordFacts_.swjgslrDm));
  SetMemo(report, special ? "mmoBz_tsjf" : "mmoBz", (special ? "*备注：" : "备注：") + recordFacts_.bz);
  SetMemo(report, special ? "mmoSlrq_tsjf" : "mmoSlrq", "*受理日期：" + AcceptanceDate(recordFacts_.sbsj));
}

void TfrmHdsbbbtx::FetchSealPicture() {
  rtl::MemoryStream stream;
  std::string error;
  // On failure sealPicture_ stays empty, as PrintRecord cleared it, and the form is printed
  // without a seal and without a message.
  if (TSealUtils::GetSealPicture(recordFacts_.swjgdm, "01", error, &stream)) sealPicture_ = std::string(stream.Bytes());
}

void TfrmHdsbbbtx::PutSealPicture(report::TfrxComponent& component) {
  // The hook is called with components of every kind, so it acts on the one named PicSeal alone.
  if (sealPicture_.empty() || component.Name != "PicSeal") return;
  try {
    auto* picture = dynamic_cast<report::TfrxPictureView*>(&component);
    rtl::MemoryStream stream(sealPicture_);
    // Thrown only to reach the handler below, which logs it. No exception leaves the hook, so an
    // unreadable picture does not stop the print.
    if (picture == nullptr || !picture->LoadPictureFromStream(stream)) throw std::runtime_error("座章图片无法读取");
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.frxRpSbmxBeforePrint]异常：") + e.what());
  }
}

}  // namespace velquor
