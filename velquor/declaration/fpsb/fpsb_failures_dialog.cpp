/*
 * Shows the failed records of a declaration in a grid and writes the same records to a new
 * workbook on request. ShowFpsbFailures hands the list over before the dialog is shown, because
 * FormShow fills the grid from it. Grid and workbook both take their texts from FailureTexts, so
 * they agree in content and order. The dialog keeps only a plain pointer to the list, which must
 * therefore outlive it; the modal call sees to that. The export goes through the Excel service's
 * current workbook, which is closed before and after use.
 */
#include "velquor/declaration/fpsb/fpsb_failures_dialog.h"

#include <array>
#include <memory>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmFpsbCwjl_bind.h"
#include "grid/adv_string_grid.h"
#include "host/excel_service_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/private_file_builder.h"
#include "rtl/update_scope.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/export_target.h"
#include "velquor/declaration/fpsb/fpsb_columns.h"
#include "velquor/declaration/sheet_cells.h"
#include "velquor/core/view_look.h"
#include "win/path.h"

namespace velquor {

namespace {

// Column widths are saved and applied under this name, so FormCreate and FormDestroy must both use
// it.
constexpr char kFpsbFailuresLayoutName[] = "TfrmFpsbCwjl";
// Width and caption of each grid column. After the row number the order is that of FailureTexts; a
// change to one needs the same change in the other and in the captions of WriteFailures.
const std::array<common::TGridTitle, 5> kFailureTitles{
    {{80, "序号"}, {160, "姓名"}, {160, "证件类型"}, {160, "证件号码"}, {200, "失败原因"}}};

// Name, document type name, document number and reason of a failed row.
std::array<std::string, 4> FailureTexts(host::IFpsbRecord* row, const common::DictTable& documentTypes) {
  std::string typeName;
  // Without the dictionary the type name stays empty and the rest of the row is still shown.
  if (documentTypes != nullptr) documentTypes->GetName(FpsbField(row, "sfzjlxDm"), typeName);
  return {FpsbField(row, "xm"), typeName, FpsbField(row, "sfzjhm"), FpsbField(row, "sbyy")};
}

}  // namespace

TfrmFpsbCwjl::TfrmFpsbCwjl(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmFpsbCwjl(*this);
}

const vcl::TComponentClass& TfrmFpsbCwjl::StaticClass() {
  // Built once, on the first call, and handed out by reference from then on.
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmFpsbCwjl>("TfrmFpsbCwjl", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmFpsbCwjl::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmFpsbCwjl::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  grid_->SetColCount(static_cast<int>(kFailureTitles.size()));
  // Starts as a lone header that is not fixed; FillGrid fixes it once there are rows below.
  grid_->SetRowCount(1);
  grid_->SetFixedCols(0);
  grid_->SetFixedRows(0);
  common::ApplyGridTitles(*grid_, kFpsbFailuresLayoutName, kFailureTitles);
}

void TfrmFpsbCwjl::FormDestroy(vcl::TObject* sender) {
  // The grid is null if FormCreate did not get as far as creating it; then there are no widths to
  // save.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kFpsbFailuresLayoutName, kFailureTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TfrmFpsbCwjl::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Holds back the grid's updates until the handler ends, so the rows appear together.
  rtl::UpdateScope update(*grid_);
  FillGrid();
}

void TfrmFpsbCwjl::FillGrid() {
  // A list that was never set counts as empty and leaves just the header.
  const int count = failures_ != nullptr ? failures_->GetCount() : 0;
  grid_->SetRowCount(count + 1);
  // Set after the row count, so that a data row already stands below the header when it is fixed:
  // 3 failures give 4 rows, 1 of them fixed.
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  common::DictTable documentTypes;
  common::GetDictZjlx(documentTypes);
  for (int row = 1; row <= count; ++row) {
    const auto texts = FailureTexts(failures_->GetRecord(row - 1).Get(), documentTypes);
    grid_->SetCells(0, row, std::to_string(row));
    // Column 0 holds the running number, so text 0 goes to column 1 and text 3 to column 4.
    for (int col = 1; col < 5; ++col) grid_->SetCells(col, row, texts[static_cast<size_t>(col - 1)]);
  }
}

void TfrmFpsbCwjl::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TfrmFpsbCwjl::pnl_BottomResize(vcl::TObject*) {
  // Keeps the button centred: a panel 600 wide and a button 100 wide give a left edge of 250.
  btnOK->SetLeft((pnl_Bottom->Width() - btnOK->Width()) / 2);
}

void TfrmFpsbCwjl::btnExportClick(vcl::TObject*) {
  const std::string target =
      ChooseXlsxTarget("分批申报失败数据" + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + ".xlsx");
  if (target.empty()) return;
  auto ui = common::GetIUIService();
  // Built once for two uses: the check just below and the case where the name is taken while the
  // workbook is being written.
  const std::string exists = rtl::Format("[%s]已经存在，请选择其他文件名", {target});
  if (win::FileExists(target)) return ui->ShowInfo(exists, 0);
  rtl::ComPtr<host::IExcelService> excel = common::GetIExcelService();
  excel->CloseWorkbook();
  bool written = false;
  try {
    // An exception leaves written false, and the code goes on to save what is there and then warn.
    written = WriteFailures(*excel);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmFpsbCwjl.btnExportClick]") + e.what());
  }
  // What was written is kept even when a cell failed. The rows hold names and document numbers: the
  // file is private, built under a temporary name and never takes the place of a file made meanwhile.
  bool saved = false, named = false;
  try {
    rtl::PrivateFileBuilder building(target);
    // Saved under the builder's temporary path first; the target name appears only through
    // Publish, and only after a successful save.
    saved = excel->SaveWorkbook(building.BuildingPath());
    named = saved && building.Publish();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmFpsbCwjl.btnExportClick]") + e.what());
  }
  // Stands outside the try block so that the service lets go of the workbook even when the save
  // throws.
  excel->CloseWorkbook();
  // Tested first, because a workbook that was saved but not published has not reached the target,
  // even if every cell was written.
  if (saved && !named) ui->ShowInfo(exists, 0);
  else if (written && saved) ui->ShowInfo("导出成功。", 0);
  else ui->ShowWarning("导出失败：" + target, 0);
}

bool TfrmFpsbCwjl::WriteFailures(host::IExcelService& excel) {
  rtl::ComPtr<host::IExcelWorkbook> workbook;
  excel.GetWorkbook(workbook);
  if (workbook == nullptr) return false;
  rtl::ComPtr<host::IExcelSheet> added, sheet;
  workbook->AddSheet(added);
  // The rows go to the sheet at index 0, whichever sheet AddSheet handed back.
  workbook->GetSheet(0, sheet);
  rtl::ComPtr<host::IExcelCells> cells;
  if (sheet != nullptr) sheet->GetCells(cells);
  if (cells == nullptr) return false;
  // Same order as FailureTexts. The workbook has no number column, so its columns 0 to 3 match the
  // grid's columns 1 to 4.
  const std::array<std::string, 4> captions{"姓名", "证件类型", "证件号码", "失败原因"};
  for (int col = 0; col < 4; ++col) {
    if (!SetSheetCell(*cells, col, 0, captions[static_cast<size_t>(col)])) return false;
  }
  common::DictTable documentTypes;
  common::GetDictZjlx(documentTypes);
  const int count = failures_ != nullptr ? failures_->GetCount() : 0;
  // The header takes sheet row 0, so failure n stands in row n and is read from index n - 1. An
  // empty list leaves the header alone and still counts as written.
  for (int row = 1; row <= count; ++row) {
    const auto texts = FailureTexts(failures_->GetRecord(row - 1).Get(), documentTypes);
    for (int col = 0; col < 4; ++col) {
      if (!SetSheetCell(*cells, col, row, texts[static_cast<size_t>(col)])) return false;
    }
  }
  return true;
}

void ShowFpsbFailures(host::IFpsbZgmxItems& failures) {
  // Created without an owner, so the smart pointer alone frees the dialog, also when ShowModal
  // throws.
  std::unique_ptr<TfrmFpsbCwjl, vcl::Freer> dialog(vcl::Create<TfrmFpsbCwjl>(nullptr));
  dialog->SetFailures(failures);
  dialog->ShowModal();
}

}  // namespace velquor
