/*
 * Shows the detail rows of one declaration record in a grid and prints them as a form.
 * ShowZyshxSbJlMx hands over the record and its rows before the dialog is shown, since FormShow
 * decides about the print button and fills the grid from them. Printing rebuilds the data set,
 * loads the template, collects the single-value texts and opens the report. Those texts stay in
 * formTexts_, where the report's before-print handler looks them up by component name.
 */
#include "velquor/query/jfjl/zyshx_sb_jl_mx_dialog.h"

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmZyshxSbJlMx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/base_funcs_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/update_scope.h"
#include "velquor/core/decl_report_output.h"
#include "velquor/core/detail_grid.h"
#include "velquor/core/detail_numbers.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/record_text.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/core/shared_dialogs.h"
#include "velquor/core/view_look.h"
#include "velquor/query/jfjl/zyshx_print_data.h"

namespace velquor {

namespace {

constexpr char kInjuryDetailGridSection[] = "FrmZyshxSbJlMx_122";
constexpr int kInjuryDetailTypeColumn = 1;
constexpr int kFloatColumn = 8;
constexpr int kShrunkTopHeight = 18;
constexpr char kFormDateFormat[] = "yyyy年mm月dd日";

const common::TGridTitle kInjuryDetailTitles[] = {
    {40, "序号"},          {180, "险种类型"},     {180, "征收项目"},       {180, "征收品目"},
    {180, "征收子目"},     {120, "费款所属期起"}, {120, "费款所属期止"},   {160, "缴费标准"},
    {100, "费率浮动比例"}, {160, "总单量"},       {160, "应缴费额（元）"},
};

// The date of the text through the host's parsing; 0 when it is none.
double HostDate(const std::string& text) { return common::GetIBaseFuncs()->ParseDate(text, nullptr, 0); }

// HostDate answers 0 for a text that is no date, so such a text gives an empty string and not the
// formatted zero date.
std::string FormDate(const std::string& text) {
  const double date = HostDate(text);
  return date == 0 ? std::string() : rtl::FormatDateTime(kFormDateFormat, date);
}

// From the first day of the first row's first month to the last day of its last month.
std::string FormPeriodText(const nlohmann::json& details) {
  if (!details.is_array() || details.empty()) return "";
  // Only year and month are kept. A first row with "2024-01-10" and "2024-03-05" becomes
  // 2024-01-01 and 2024-03-01, and the end of the month then turns the second into March 31. A
  // text shorter than seven characters is taken as it is, and the whole period is empty when
  // either date fails to parse.
  const double first = HostDate(RecordText(details[0], "fkssqq").substr(0, 7) + "-01");
  const double lastMonth = HostDate(RecordText(details[0], "fkssqz").substr(0, 7) + "-01");
  if (first == 0 || lastMonth == 0) return "";
  return "费款所属期：" + rtl::FormatDateTime(kFormDateFormat, first) + " 至 " +
         rtl::FormatDateTime(kFormDateFormat, rtl::EndOfTheMonth(lastMonth));
}

}  // namespace

TFrmZyshxSbJlMx::TFrmZyshxSbJlMx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmZyshxSbJlMx(*this);
}

TFrmZyshxSbJlMx::~TFrmZyshxSbJlMx() = default;

const vcl::TComponentClass& TFrmZyshxSbJlMx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmZyshxSbJlMx>("TFrmZyshxSbJlMx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmZyshxSbJlMx::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmZyshxSbJlMx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // The fields are defined and the data set opened before the report gets its pointer to it.
  DefineZyshxPrintFields(dsZyshxSbJlMx);
  reportData_ = std::make_unique<report::TfrxDBDataset>(report::TfrxDBDataset{kZyshxPrintDataSet, &dsZyshxSbJlMx});
  // The report receives a raw pointer; reportData_ owns the object and has to stay in place as
  // long as the report may read it.
  frxrprtZyshxSbjlMx.DataSets.push_back(reportData_.get());
  frxrprtZyshxSbjlMx.OnBeforePrint = [this](report::TfrxComponent& component) {
    frxrprtZyshxSbjlMxBeforePrint(component);
  };
  InitGrid();
}

void TFrmZyshxSbJlMx::InitGrid() {
  grid_ = CreateDetailGrid(
      this, pnlGrid, "gridDetail", kInjuryDetailGridSection, kInjuryDetailTitles,
      {.centreFirstColumn = true, .firstRight = 7, .lastRight = 10, .dataFontColor = kHouseTextColor});
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetRowHeights(1, 0);  // an empty grid shows the header alone
  // Both columns stay in the grid at width 0, so the column numbers still match
  // kInjuryDetailTitles and the cell order in WriteRow.
  grid_->SetColWidths(kInjuryDetailTypeColumn, 0);
  grid_->SetColWidths(kFloatColumn, 0);
}

void TFrmZyshxSbJlMx::SetInput(nlohmann::json record, nlohmann::json details) {
  // A value of the wrong JSON type becomes an empty object or array, which lets the later code
  // index and count without checking the type again.
  record_ = record.is_object() ? std::move(record) : nlohmann::json::object();
  details_ = details.is_array() ? std::move(details) : nlohmann::json::array();
}

void TFrmZyshxSbJlMx::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // The fallback -1 sends a record without this state down the branch that hides printing. For
  // state 1 the button stays visible but is enabled only when there are rows to print.
  if (RecordInt(record_, "sbzt0", -1) == 1) {
    btnPrint->SetEnabled(!details_.empty());
  } else {
    btnPrint->SetVisible(false);
    pnlTop->SetHeight(kShrunkTopHeight);
  }
  common::TWaitHint hint("正在加载，请稍候");
  FillGrid();
}

void TFrmZyshxSbJlMx::FillGrid() {
  rtl::UpdateScope update(*grid_);
  // One row more than the details, for the header; three details give four grid rows.
  grid_->SetRowCount(static_cast<int>(details_.size()) + 1);
  // InitGrid set the height of row 1 to 0, so it has to be restored here or the first detail would
  // stay hidden.
  if (!details_.empty()) grid_->SetRowHeights(1, kHouseGridRowHeight);
  for (size_t index = 0; index < details_.size(); ++index) WriteRow(static_cast<int>(index) + 1, details_[index]);
}

// Row is the grid row, counted from 1 below the header, and doubles as the shown sequence number.
// The cells follow the order of kInjuryDetailTitles; the empty one fills the hidden column 8.
void TFrmZyshxSbJlMx::WriteRow(int row, const nlohmann::json& detail) {
  const auto levy =
      LevyItemNames(RecordText(detail, "zsxmDm"), RecordText(detail, "zspmDm"), RecordText(detail, "zszmDm"));
  const std::string cells[] = {
      std::to_string(row),
      XzlxName(RecordText(detail, "xzlxDm")),
      levy[0],
      levy[1],
      levy[2],
      RecordText(detail, "fkssqq"),
      RecordText(detail, "fkssqz"),
      DetailCell(DetailNumber(detail, "jfbz"), common::GroupedAmountText),
      "",
      DetailCell(DetailNumber(detail, "zdl"), QuantityText),
      DetailCell(DetailNumber(detail, "yjfe"), common::GroupedAmountText),
  };
  for (int col = 0; col < static_cast<int>(std::size(cells)); ++col) grid_->SetCells(col, row, cells[col]);
}

void TFrmZyshxSbJlMx::btnPrintClick(vcl::TObject*) {
  // LoadDeclTemplate names a missing template before anything is disabled.
  SetEnabled(false);
  // A std::exception from Print is logged with its text, while the user sees only a general
  // warning. The dialog is enabled again before that warning appears, as it is after a normal
  // print.
  try {
    Print();
  } catch (const std::exception& e) {
    SetEnabled(true);
    common::LogError(std::string("[TFrmZyshxSbJlMx.btnPrintClick]异常：") + e.what());
    common::GetIUIService()->ShowWarning("打印失败。", 0);
    return;
  }
  SetEnabled(true);
}

void TFrmZyshxSbJlMx::Print() {
  FillZyshxPrintData(details_, dsZyshxSbJlMx);
  // Without a template the printing ends here, with the data set already refilled but no report
  // opened.
  if (!LoadDeclTemplate(frxrprtZyshxSbjlMx, kZyshxTemplate)) return;
  // Kept in the member because the before-print handler reads it while the report is being built,
  // after this assignment.
  formTexts_ = FormTexts();
  for (const auto& [name, text] : formTexts_) SetReportMemo(frxrprtZyshxSbjlMx, name.c_str(), text);
  frxrprtZyshxSbjlMx.ShowReport();
}

// The keys are component names of the print template, so renaming a memo there needs the same
// change here. Company name and number come from the platform's company info, the agency, acceptor
// and dates of the declaration from record_, and the filling date from the clock.
std::map<std::string, std::string> TFrmZyshxSbJlMx::FormTexts() const {
  auto company = common::GetIKjywrInfo();
  return {
      {"mmoFkssq", FormPeriodText(details_)},
      {"mmoTbrq", "填表日期：" + rtl::FormatDateTime(kFormDateFormat, rtl::Now())},
      {"mmo_ptqyzbmc", company->GetKjywrmc()},
      {"mmo_nsrsbh", company->GetKjywrbm()},
      {"mmo_shbxjbjg", AgencyName(RecordText(record_, "sbjbjgDm"))},
      {"mmo_shbxdh", RecordText(record_, "dwbh")},
      {"mmoSlr", AcceptorName(RecordText(record_, "swjgslrDm"))},
      {"mmoSlrq", FormDate(RecordText(record_, "sbrq"))},
  };
}

// Components whose name is not in formTexts_, and those that are no memo, keep their content.
void TFrmZyshxSbJlMx::frxrprtZyshxSbjlMxBeforePrint(report::TfrxComponent& sender) {
  auto text = formTexts_.find(sender.Name);
  if (text == formTexts_.end()) return;
  if (auto* memo = dynamic_cast<report::TfrxMemoView*>(&sender)) memo->Text = text->second;
}

void TFrmZyshxSbJlMx::FormDestroy(vcl::TObject* sender) {
  // The section and titles are the ones InitGrid used, so the saved widths belong to the same
  // columns. A grid that was never created is skipped.
  if (grid_) common::SaveGridColumnWidths(*grid_, kInjuryDetailGridSection, kInjuryDetailTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void ShowZyshxSbJlMx(const nlohmann::json& record, const nlohmann::json& details) {
  std::unique_ptr<TFrmZyshxSbJlMx, vcl::Freer> dialog(vcl::Create<TFrmZyshxSbJlMx>(nullptr));
  // SetInput takes its arguments by value, so the dialog works on its own copies of the caller's
  // JSON.
  dialog->SetInput(record, details);
  dialog->ShowModal();
}

namespace {
// The occupational-injury records view opens it through the kit, filed when the plug-in loads.
[[maybe_unused]] const bool injuryRecordDetailsFiled = (Dialogs().injuryRecordDetails = ShowZyshxSbJlMx, true);
}  // namespace

}  // namespace velquor
