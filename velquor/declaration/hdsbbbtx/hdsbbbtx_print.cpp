// Printing of a stored declaration in the detail mode: the form by the first item's data source, to the
// preview (打印) or to a PDF (导出, tag 1).

#include <memory>
#include <vector>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "report/report.h"
#include "vcl/data/client_data_set.h"
#include "velquor/declaration/decl_print_data.h"
#include "velquor/core/decl_report_output.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/core/row_names.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

// Re-enables both buttons however the handler ends.
struct ButtonsOff {
  std::vector<controls::TNuvSpeedButton*> buttons;
  // The loop goes over the member, because the parameter has already been moved from.
  explicit ButtonsOff(std::vector<controls::TNuvSpeedButton*> list) : buttons(std::move(list)) {
    for (auto* button : buttons) button->SetEnabled(false);
  }
  // Enables the buttons whatever their state was before, so the guard suits only buttons that are
  // meant to be usable afterwards.
  ~ButtonsOff() {
    for (auto* button : buttons) button->SetEnabled(true);
  }
};

}  // namespace

// Follows the rows as displayed, so the item in the topmost filled row decides which form is
// printed. Rows that stand for no item are skipped.
std::vector<rtl::ComPtr<host::IRcsbMx>> TfrmHdsbbbtx::ItemsInGridOrder() {
  std::vector<rtl::ComPtr<host::IRcsbMx>> items;
  for (int row = 1; row < grid_->RowCount(); ++row) {
    if (auto item = ItemOfRow(row)) items.push_back(item);
  }
  return items;
}

void TfrmHdsbbbtx::btnPrintClick(vcl::TObject* sender) {
  // Declared outside the try block so that it outlives the catch: the buttons stay disabled while
  // the warning is raised and come back when the handler returns.
  ButtonsOff off({btnPrint, btnExport});
  try {
    // A null sender, or one that is not a component, counts as a preview; only a component with
    // tag 1 leads to a PDF.
    const bool toPdf = sender != nullptr && dynamic_cast<vcl::TComponent*>(sender) != nullptr &&
                       dynamic_cast<vcl::TComponent*>(sender)->Tag() == 1;
    PrintRecord(toPdf);
  } catch (const std::exception& e) {
    common::GetIUIService()->ShowWarning("系统异常，请稍后再试。", 0);
    common::LogError(std::string("[TfrmHdsbbbtx.btnPrintClick]异常：") + e.what());
  }
}

void TfrmHdsbbbtx::PrintRecord(bool toPdf) {
  const auto items = ItemsInGridOrder();
  const DeclPrintKind& kind = DeclPrintKindOf(items.empty() ? "" : ItemText(*items[0], &host::IRcsbMx::GetSjly));
  vcl::TClientDataSet data;
  DefineDeclPrintFields(kind, data);
  FillDeclPrintData(kind, items, data);
  // The picture is a member and would otherwise carry over from an earlier print into a form that
  // takes no seal.
  sealPicture_.clear();
  if (kind.takesSeal && !common::GetISyspzxxIntf()->IsZjdzqz() && model_.Area() == "46") {
    sealPicture_ = FetchDeclSeal(recordFacts_.swjgdm);
  }
  report::TfrxReport report;
  // The report keeps only pointers to the dataset and its data, so these locals must live until
  // the output at the end of this method is done.
  report::TfrxDBDataset dataset{kind.dataset, &data};
  report.DataSets.push_back(&dataset);
  // Runs while the report is being produced, so sealPicture_ has to be settled before then.
  report.OnBeforePrint = [this](report::TfrxComponent& component) { PutDeclSeal(sealPicture_, component); };
  // Without its template the print ends here with no output. The memos are filled afterwards,
  // since they are addressed by the names the template gives them.
  if (!LoadDeclTemplate(report, kind.templateFile)) return;
  FillPrintMemos(report, kind);
  ShowOrSaveDeclReport(report, toPdf, kind.pdfName);
}

void TfrmHdsbbbtx::FillPrintMemos(report::TfrxReport& report, const DeclPrintKind& kind) {
  using common::TCommonUtils;
  auto company = common::GetIKjywrInfo();
  // Forms of source "02" name most of their memos with the suffix "_tsjf"; a wrong choice here
  // would address memos of the other layout.
  const bool special = kind.source == "02";
  SetReportMemo(report, special ? "mmoDwmc_tsjf" : "mmoDwmc", company->GetKjywrmc());
  SetReportMemo(report, special ? "mmoNsrsbh_tsjf" : "mmoNsrsbh", company->GetKjywrbm());
  // Area "61" with Sbms() 1 prints "--" in place of the sum.
  SetReportMemo(report, "mmoJfjsZe", model_.Area() == "61" && Sbms() == 1 ? "--" : common::GroupedAmountText(model_.Totals().jfjs));
  // The sums come from the model's last fill, not from the items gathered for printing, so the
  // grid must have been filled before.
  SetReportMemo(report, special ? "mmoYjfehj_tsjf" : "mmoYjfeZe", common::GroupedAmountText(model_.Totals().zje));
  SetReportMemo(report, "mmoJmfeZe", common::GroupedAmountText(model_.Totals().jmfe));
  SetReportMemo(report, "mmoYbtfeZe", common::GroupedAmountText(model_.Totals().ybtfe));
  // Only the form of source "01" gets the two offset sums.
  if (kind.source == "01") {
    SetReportMemo(report, "mmoDjfeZe", common::GroupedAmountText(model_.Totals().djje));
    SetReportMemo(report, "mmoSjyjnfeZe", common::GroupedAmountText(model_.Totals().sjjnfe));
  }
  // Area "46" prints its seal instead of the office's name on the unit-payer forms.
  const std::string office = model_.Area() == "46" && !special ? "" : TaxOfficeName(recordFacts_.slswjgDm);
  // With an empty office the label is still printed, followed by nothing.
  SetReportMemo(report, special ? "mmoSlswjg_tsjf" : "mmoSlswjg", "*受理税务机关：" + office);
  SetReportMemo(report, special ? "mmoSlr_tsjf" : "mmoSlr", "*受理人:" + AcceptorName(recordFacts_.swjgslrDm));
  SetReportMemo(report, special ? "mmoBz_tsjf" : "mmoBz", (special ? "*备注：" : "备注：") + recordFacts_.bz);
  SetReportMemo(report, special ? "mmoSlrq_tsjf" : "mmoSlrq", "*受理日期：" + AcceptanceDate(recordFacts_.sbsj));
}

}  // namespace velquor
