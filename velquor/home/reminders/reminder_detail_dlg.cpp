/*
 * Loads the records behind a reminder, shows them in a grid and exports that grid to a workbook.
 * The base class runs the whole course, and each of the two dialogs supplies its titles and a
 * FillGrid that turns records into rows. The reminder's parameter is set before the dialog is
 * shown; FormShow then posts a message to the form itself, and WndProc answers it with
 * LoadRecords. The export reads the grid's cells, not the records, so it can only run on what
 * FillGrid has put there.
 */
#include "velquor/home/reminders/reminder_detail_dlg.h"

#include <exception>
#include <memory>
#include <set>

#include "common/common_utils.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/ReminderDetailDlg_bind.h"
#include "grid/adv_string_grid.h"
#include "office/workbook.h"
#include "rtl/format.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/text_layout.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/detail_grid.h"
#include "velquor/core/export_target.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/home_services.h"
#include "velquor/core/record_text.h"
#include "velquor/core/view_look.h"
#include "velquor/home/reminders/reminder_detail_rows.h"
#include "velquor/home/reminders/xlsx_extension.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/path.h"

namespace velquor {

namespace {

// Lies in the range from 0x8000 to 0xBFFF that Windows leaves to applications, so it does not
// clash with a system message.
constexpr win::UINT kLoadMessage = 0x8307;
constexpr double kPixelsPerCharacter = 7.0;

// Width and caption of each column. The order must match the texts that the dialog's FillGrid
// passes to SetCells, as nothing else links them.
const common::TGridTitle kCategoryTitles[] = {{40, "序号"},      {140, "姓名"},     {140, "证件类型"},
                                              {180, "证件号码"}, {140, "人员编号"}, {180, "险种类型"},
                                              {180, "参保人员特殊类别"}, {220, "有效期"}};
const common::TGridTitle kMatterTitles[] = {{50, "序号"},          {120, "代办事项"},     {180, "社保经办机构"},
                                            {180, "单位编号"},      {160, "险种类型"},     {120, "费款所属期起"},
                                            {120, "费款所属期止"},  {160, "待办信息生成时间"}};

// The copy written cell by cell as text; a failure raises with its reason.
void WriteGrid(grid::TAdvStringGrid& grid, const std::string& file) {
  // The file must already exist as a copy of the template: it is opened, changed and saved under
  // the same name.
  std::string error;
  auto workbook = office::OpenWorkbook(file, error);
  if (workbook == nullptr) throw rtl::Exception(error);
  office::Sheet* sheet = workbook->SheetCount() > 0 ? workbook->GetSheet(0) : nullptr;
  if (sheet == nullptr) throw rtl::Exception("模板文件异常。");
  for (int row = 0; row < grid.RowCount(); ++row) {
    if (row > 0 && grid.RowHeights(row) == 0) continue;  // the empty placeholder row
    for (int col = 0; col < grid.ColCount(); ++col) {
      sheet->SetCellText(col, row, grid.Cells(col, row));
      // Turns the caption's width in pixels into a width in characters with two to spare: 70
      // pixels give 70 / 7 + 2 = 12. Done once per column, on the header row.
      if (row == 0) sheet->SetColumnWidth(col, vcl::MeasureText(grid.Font(), grid.Cells(col, 0)).cx / kPixelsPerCharacter + 2);
    }
  }
  if (!workbook->SaveAs(file, error)) throw rtl::Exception(error);
}

// The parameter must be set before ShowModal, because showing the form starts the load that uses
// it. The dialog has no owner and is freed by the unique_ptr.
template <class Dialog>
void ShowWithParam(const std::string& param) {
  std::unique_ptr<Dialog, vcl::Freer> dialog(vcl::Create<Dialog>(nullptr));
  dialog->SetReminderParam(param);
  dialog->ShowModal();
}

}  // namespace

// The span does not own the titles, so the array behind it must outlive the dialog; the derived
// classes pass constants of this file.
TReminderDetailDlg::TReminderDetailDlg(vcl::TComponent* owner, const char* layoutName,
                                       std::span<const common::TGridTitle> titles, const char* proposedFile)
    : dialogs::Tfrm_CustomedDlg(owner), layoutName_(layoutName), titles_(titles), proposedFile_(proposedFile) {
  forms::BindReminderDetailDlg(*this);
}

const vcl::TComponentClass& TReminderDetailDlg::StaticClass() {
  // Made only as one of the two dialogs.
  static const vcl::TComponentClass cls("TReminderDetailDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TReminderDetailDlg::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // Reads centreSerial_ just this once, so a derived class has to set it in its constructor.
  grid_ = CreateDetailGrid(this, pnlGrid, "gridDetail", layoutName_, titles_, {.centreFirstColumn = centreSerial_});
  // A grid must have more rows than fixed rows, so the count is raised before the header is fixed.
  // Row 1 is an empty placeholder, kept out of sight by a height of 0 until records arrive.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetRowHeights(1, 0);
}

void TReminderDetailDlg::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  pnl_BottomResize(pnl_Bottom);
  common::TCommonUtils::Delay(30);
  // Posted, not called, so that FormShow can return first and the load starts from the message
  // loop.
  win::PostMessage(Handle(), kLoadMessage, 0, 0);
}

// Everything but the load message must reach the base class, or the form would stop painting,
// closing and taking input.
void TReminderDetailDlg::WndProc(vcl::TMessage& message) {
  if (message.Msg != kLoadMessage) return dialogs::Tfrm_CustomedDlg::WndProc(message);
  LoadRecords();
}

// Failure has two ways out. When the service returns false, its error text is shown and the form
// closes; when something throws, the error is only logged and the form stays open.
void TReminderDetailDlg::LoadRecords() {
  // Keeps the user from closing the form or exporting a half-filled grid during the load. The
  // early return below has to enable it again itself, as it skips the end of the method.
  SetEnabled(false);
  common::TWaitHint hint("加载数据");
  try {
    auto details = GetIReminderDetails();
    nlohmann::json records = nlohmann::json::array();
    if (!details->GetReminderDetails(param_, records)) {
      hint.Hide();
      std::string error;
      details->GetErrorText(error);
      common::GetIUIService()->ShowWarning(error, 0);
      // Posted, so the form closes only after this method has returned and no longer uses it.
      win::PostMessage(Handle(), win::WM_CLOSE, 0, 0);
      SetEnabled(true);
      return;
    }
    // Ends with the try block, so the grid leaves its update state before the hint is hidden, also
    // when FillGrid throws.
    rtl::UpdateScope update(*grid_);
    // FillGrid may count on an array: any other answer is passed on as an empty one.
    FillGrid(records.is_array() ? records : nlohmann::json::array());
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + ClassName() + ".LoadRecords]" + e.what());
  }
  hint.Hide();
  SetEnabled(true);
}

// Writes one cell per text from column 0 on; columns beyond the last text keep what they had.
void TReminderDetailDlg::SetCells(int row, const std::vector<std::string>& texts) {
  for (int col = 0; col < static_cast<int>(texts.size()); ++col) grid_->SetCells(col, row, texts[static_cast<size_t>(col)]);
}

void TReminderDetailDlg::pnl_BottomResize(vcl::TObject*) {
  btnOk->SetLeft((pnl_Bottom->Width() - btnOk->Width()) / 2);
}

void TReminderDetailDlg::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

// Looks for the template before asking for a name, so the user does not choose a file in vain. An
// empty name means the choice was cancelled.
void TReminderDetailDlg::btnExportClick(vcl::TObject*) {
  const std::string source = GenericExportTemplate();
  if (!win::FileExists(source)) {
    common::GetIUIService()->ShowWarning(rtl::Format("缺少文件：%s", {source}), 0);
    return;
  }
  const std::string chosen = ChooseXlsxTarget(proposedFile_);
  if (!chosen.empty()) ExportTo(chosen);
}

// Returns the path really written, which can differ from the chosen one in extension or by being
// made unique, or "" after a failure.
std::string TReminderDetailDlg::ExportTo(const std::string& chosen) {
  auto ui = common::GetIUIService();
  const std::string source = GenericExportTemplate();
  SetEnabled(false);
  btnExport->SetEnabled(false);
  std::string written;
  try {
    // This comparison minds letter case, so an extension that differs only in case is rewritten
    // too.
    const std::string file =
        win::ExtractFileExt(chosen) == kXlsxExtension ? chosen : win::ChangeFileExt(chosen, kXlsxExtension);
    // A free name, and a copy that never replaces a file appearing meanwhile.
    std::string target = common::TCommonUtils::UniqueFileName(file);
    while (!common::CopyToNewFile(source, target)) target = common::TCommonUtils::UniqueFileName(file);
    WriteGrid(*grid_, target);
    // Reached only when WriteGrid has saved the file, since it throws on failure; until then the
    // result stays "".
    written = target;
    ui->ShowInfo("导出成功：" + target, 0);
  } catch (const std::exception& e) {
    ui->ShowWarning("导出失败：" + std::string(e.what()), 0);
  }
  // Both the success and the caught failure come through here, so the form is usable again either
  // way.
  SetEnabled(true);
  btnExport->SetEnabled(true);
  return written;
}

TFrmYgcbrytlsbBgxx::TFrmYgcbrytlsbBgxx(vcl::TComponent* owner)
    : TReminderDetailDlg(owner, "TFrmYgcbrytlsbBgxx", kCategoryTitles, "职工参保人员特殊类别变更信息.xlsx") {}

const vcl::TComponentClass& TFrmYgcbrytlsbBgxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmYgcbrytlsbBgxx>("TFrmYgcbrytlsbBgxx", &TReminderDetailDlg::StaticClass());
  return cls;
}

void TFrmYgcbrytlsbBgxx::LoadLayout() { LoadVelquorLayout(*this); }

// The widths are read from the grid before the base class does its own clean-up. The grid is null
// if FormCreate never got as far as making it.
void TFrmYgcbrytlsbBgxx::FormDestroy(vcl::TObject* sender) {
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, layoutName_, kCategoryTitles);
  TReminderDetailDlg::FormDestroy(sender);
}

// There may be fewer rows than records, so the grid is sized for all records first and cut to the
// filled rows at the end: with five records and three rows, from 6 down to 4, header included. The
// serial comes with each row and is not counted here.
void TFrmYgcbrytlsbBgxx::FillGrid(const nlohmann::json& records) {
  const auto rows = CategoryChangeRows(records, common::GetIKjywrInfo()->GetZgswjg());
  grid_->SetRowCount(static_cast<int>(records.size()) + 1);
  int row = 0;
  for (const auto& [serial, record] : rows) {
    SetCells(++row, {std::to_string(serial), RecordText(record, "xm"),
                     CodeName(common::GetDictZjlx, RecordText(record, "zjlx")), RecordText(record, "zjhm"),
                     RecordText(record, "rybh"), CodeName(common::GetDictXzlx, RecordText(record, "xzlx_dm")),
                     CodeName(common::GetDictRytslbGz, RecordText(record, "cbrytslb_dm")),
                     RecordText(record, "yxqq") + "~" + RecordText(record, "yxqz")});
  }
  grid_->SetRowCount(row + 1);
  grid_->SetRowHeights(1, kHouseGridRowHeight);
}

TFrmDwztdbxx::TFrmDwztdbxx(vcl::TComponent* owner)
    : TReminderDetailDlg(owner, "TFrmDwztdbxx_182", kMatterTitles, "单位代办信息.xlsx") {
  centreSerial_ = true;
}

const vcl::TComponentClass& TFrmDwztdbxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmDwztdbxx>("TFrmDwztdbxx", &TReminderDetailDlg::StaticClass());
  return cls;
}

void TFrmDwztdbxx::LoadLayout() { LoadVelquorLayout(*this); }

// The unit's registration keys are put into a set, which drops duplicates, and go with the records
// to PendingMatterRows, which returns the rows to show.
void TFrmDwztdbxx::FillGrid(const nlohmann::json& records) {
  std::vector<std::string> keys;
  GetICompanyUnitFacts()->GetRegistrationKeys(keys);
  const nlohmann::json rows = PendingMatterRows(records, std::set<std::string>(keys.begin(), keys.end()));
  // Leaves the grid as FormCreate made it, with the placeholder row hidden, so only the header is
  // seen.
  if (rows.empty()) return;
  grid_->SetRowCount(static_cast<int>(rows.size()) + 1);
  int row = 0;
  for (const auto& record : rows) {
    // Serves as grid row and as serial at once: row 0 is the header, so the first record stands in
    // row 1 with number 1.
    ++row;
    SetCells(row, {std::to_string(row), PendingMatterKindText(RecordText(record, "jklx")),
                   CodeName(common::GetDictSbjbjg, RecordText(record, "sbjbjg_dm")), RecordText(record, "dwsbbm"),
                   CodeName(common::GetDictXzlx, RecordText(record, "xzlx_dm")), RecordText(record, "fkssqq"),
                   RecordText(record, "fkssqz"), RecordText(record, "lrrq")});
  }
  // The first record now fills the former placeholder row, which would stay invisible at its
  // height of 0.
  grid_->SetRowHeights(1, kHouseGridRowHeight);
}

void ShowYgcbrytlsbBgxx(const std::string& param) { ShowWithParam<TFrmYgcbrytlsbBgxx>(param); }
void ShowDwztdbxx(const std::string& param) { ShowWithParam<TFrmDwztdbxx>(param); }

}  // namespace velquor
