/*
 * Shows a list of persons whose new wage has to be chosen from the candidates each row carries,
 * and can export that list to a workbook. The rows come from the caller through SetRows, and
 * FormShow turns them into grid lines. A choice in the combo goes straight into the row object,
 * with no copy held by the dialog. OK then checks those objects and closes once no row lacks a
 * wage.
 */
#include "velquor/wage/njfgz/njfgz_fy4403_dialog.h"

#include <exception>

#include "common/amount_text.h"
#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNjfgzFy4403_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/export_target.h"
#include "velquor/core/view_look.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_list_grid.h"
#include "velquor/wage/wage_service_error.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kReuseWageGridSection[] = "TfrmNjfgzFy4403";
const common::TGridTitle kReuseWageTitles[] = {{60, "序号"},      {160, "姓名"},     {160, "证件类型"},
                                               {160, "证件号码"}, {160, "生效年月"}, {160, "新缴费工资"}};
// Position of the new wage among the titles above, counted from 0. It is the one column that can
// be edited, so it must move with its title.
constexpr int kReuseWageColumn = 5;

// kNoWage becomes an empty text, so a row without a choice shows a blank cell, not a number.
std::string WageChoiceText(double amount) { return amount == kNoWage ? "" : common::PlainAmountText(amount); }

// The candidates, one amount a line (";" separates them as well).
std::vector<std::string> CandidateLines(host::Injfgz_ryItem& row) {
  std::string text;
  row.GetCandidateWages(text);
  std::vector<std::string> lines;
  std::string line;
  // The added line break flushes the last candidate, which may have no separator after it.
  // "5000;6000\r\n7000" gives 5000, 6000 and 7000; the empty piece between \r and \n is dropped by
  // the test below.
  for (char c : text + "\n") {
    if (c != '\n' && c != '\r' && c != ';') {
      line += c;
      continue;
    }
    if (!rtl::Trim(line).empty()) lines.push_back(rtl::Trim(line));
    line.clear();
  }
  return lines;
}

}  // namespace

TfrmNjfgzFy4403::TfrmNjfgzFy4403(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgzFy4403(*this);
}

const vcl::TComponentClass& TfrmNjfgzFy4403::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmNjfgzFy4403>("TfrmNjfgzFy4403", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgzFy4403::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgzFy4403::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = CreateWageListGrid(this, pnlGrid, kReuseWageGridSection, kReuseWageTitles, {kReuseWageColumn});
  grid_->SetEditOnFirstClick(true);
  grid_->OnCanEditCell = [](vcl::TObject*, int row, int col, bool& can) { can = row > 0 && col == kReuseWageColumn; };
  // The combo is filled when the grid asks for the editor, so its lines belong to the row about to
  // be edited. Header cells and other columns keep the grid's default editor.
  grid_->OnGetEditorType = [this](vcl::TObject*, int col, int row, grid::TEditorType& editor) {
    if (row < 1 || col != kReuseWageColumn) return;
    editor = grid::edNuvComboBox;
    FillCandidates(row);
  };
  // The combo opens on the row's wage, also after a pick whose editing was not taken.
  grid_->OnGetEditText = [this](vcl::TObject*, int col, int row, std::string& value) {
    rtl::ComPtr<host::Injfgz_ryItem> item = Row(row);
    if (col == kReuseWageColumn && item) value = WageChoiceText(item->GetNewWage());
  };
  // The wage is the row's as soon as it is picked, whether or not the editing is then taken.
  grid_->OnEditChange = [this](vcl::TObject*, int col, int row, const std::string& value) {
    if (col == kReuseWageColumn) WageChosen(row, value);
  };
}

// Needs rows_ set beforehand; without a list the grid stays empty. List item i becomes grid row i
// + 1, the offset that Row and btnOkClick rely on, and the first column shows the same number.
void TfrmNjfgzFy4403::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  std::vector<std::vector<std::string>> texts;
  for (int32_t i = 0; rows_ && i < rows_->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_ryItem> row;
    rows_->GetItem(i, row);
    std::string name, idType, idNumber, month;
    row->GetName(name);
    row->GetIdTypeCode(idType);
    row->GetIdNumber(idNumber);
    row->GetMonthFrom(month);
    texts.push_back({std::to_string(i + 1), name, CodeName(common::GetDictZjlx, idType), idNumber, month,
                     WageChoiceText(row->GetNewWage())});
  }
  FillWageListGrid(*grid_, texts);
  // Places the two buttons for the size the form opens with.
  FormResize(this);
}

void TfrmNjfgzFy4403::FormDestroy(vcl::TObject* sender) {
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kReuseWageGridSection, kReuseWageTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

// Translates a grid row to a list item: grid row 1 is item 0. The header row, or a dialog without
// a list, gives null.
rtl::ComPtr<host::Injfgz_ryItem> TfrmNjfgzFy4403::Row(int gridRow) const {
  rtl::ComPtr<host::Injfgz_ryItem> row;
  if (rows_ && gridRow >= 1) rows_->GetItem(gridRow - 1, row);
  return row;
}

void TfrmNjfgzFy4403::FillCandidates(int gridRow) {
  // Cleared before the row is looked up, so the candidates of the row edited before never remain,
  // even when there is no row.
  grid_->ClearComboString();
  rtl::ComPtr<host::Injfgz_ryItem> row = Row(gridRow);
  if (!row) return;
  for (const std::string& line : CandidateLines(*row)) grid_->AddComboString(line);
}

// The chosen line read as an amount; none gives -1.
void TfrmNjfgzFy4403::WageChosen(int gridRow, const std::string& text) {
  rtl::ComPtr<host::Injfgz_ryItem> row = Row(gridRow);
  if (!row) return;
  double amount = kNoWage;
  // The amount is reset after a failed parse, so nothing the parser may have left in it reaches
  // the row. A row set back to kNoWage is stopped again by btnOkClick.
  if (!common::GetInjfgz_rc_aryIntf()->ParseWageAmount(rtl::Trim(text), amount)) amount = kNoWage;
  row->SetNewWage(amount);
}

// Centers the two buttons as one block, taking both to be as wide as btnOk. With a client width of
// 600, buttons of 100 and a gap of 20, left is (600 - 200 - 20) / 2 = 190 and btnCancel starts at
// 310, leaving 190 on the right.
void TfrmNjfgzFy4403::FormResize(vcl::TObject*) {
  const int left = (ClientWidth() - 2 * btnOk->Width() - kHouseButtonGap) / 2;
  btnOk->SetLeft(left);
  btnCancel->SetLeft(left + btnOk->Width() + kHouseButtonGap);
}

// Stops at the first row without a wage, warns, and moves the focus to its wage cell, so the user
// works through the gaps one at a time. An empty list has no gap and closes with OK.
void TfrmNjfgzFy4403::btnOkClick(vcl::TObject*) {
  for (int32_t i = 0; rows_ && i < rows_->GetCount(); ++i) {
    if (Row(i + 1)->GetNewWage() != kNoWage) continue;
    common::GetIUIService()->ShowWarning("请选择确定职工缴费工资异常的新缴费工资。", 0);
    grid_->FocusCell(kReuseWageColumn, i + 1);
    return;
  }
  SetModalResult(vcl::mrOk);
}

// Closes without touching the rows; wages picked until then stay in the row objects.
void TfrmNjfgzFy4403::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// Exports in two steps: the import template is copied to the chosen path, then the service writes
// the rows into that copy.
void TfrmNjfgzFy4403::btnExportClick(vcl::TObject*) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  // The suggested name ends in the current time to the second, which keeps repeated exports apart;
  // nn stands for minutes in this format. An empty result means no target was chosen.
  const std::string file = ChooseXlsxTarget(
      rtl::Format("职工缴费工资异常清单%s.xlsx", {rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now())}));
  if (file.empty()) return;
  // An existing file is refused, not overwritten, and the user has to start the export again.
  if (win::FileExists(file)) {
    ui->ShowInfo(rtl::Format("[%s]已经存在，请选择其他文件名", {file}), 0);
    return;
  }
  rtl::ComPtr<host::Injfgz_rc_aryIntf> wages = common::GetInjfgz_rc_aryIntf();
  std::string source;
  wages->GetImportTemplatePath(source);
  bool copied = false;
  // A copy that throws counts as one that returned false, so both end in the failure message and
  // the exception does not leave the click handler.
  try {
    copied = common::CopyToNewFile(source, file);
  } catch (const std::exception&) {
    copied = false;
  }
  // The order matters: ExportRows runs only when the template copy is in place.
  if (copied && wages->ExportRows(file, rows_.Get(), HostProgressView().Get())) {
    ui->ShowInfo("导出成功。", 0);
  } else {
    ui->ShowInfo("导出失败：" + WageServiceError(*wages), 0);
  }
}

// The rows must be set before ShowModal, because FormShow reads them. The pointer is declared
// outside the try so that the handler can free a dialog that failed while running; it is still
// null when creation itself threw. An exception is logged and gives false, the same result as a
// cancel.
bool ShowNjfgzFy4403(host::Injfgz_ryItems* rows) {
  TfrmNjfgzFy4403* dialog = nullptr;
  try {
    dialog = vcl::Create<TfrmNjfgzFy4403>(nullptr);
    dialog->SetRows(rows);
    const bool ok = dialog->ShowModal() == vcl::mrOk;
    dialog->Free();
    return ok;
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowNjfgzFy4403]") + e.what());
    if (dialog != nullptr) dialog->Free();
    return false;
  }
}

}  // namespace velquor
