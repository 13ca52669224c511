/*
 * Holds what the two kinds of declaration detail table share: the grid, its failed-row marking,
 * paging and the export to a workbook. ForMode picks the derived kind, which supplies the titles,
 * the row query and the cells of a row. ShowPage and ExportTo both go through QueryRows and
 * RowCells, so the table and the workbook share one column order. The view owns the condition, the
 * record and the service, and must therefore outlive this object.
 */
#include "velquor/wage/njfgz_sbjlmx_proxy.h"

#include <exception>

#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "vcl/controls/panel.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/njfgz/njfgz_sbjlmx_view.h"
#include "velquor/wage/njfgz/njfgz_sbjlrymx.h"
#include "velquor/wage/njfgz/njfgz_sbjlxzmx.h"
#include "velquor/wage/wage_list_grid.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kDeclarationDetailGridSection[] = "TNjfgz_sbjlmxProxy";
constexpr char kFailedResult[] = "2";
constexpr vcl::TColor kFailedColor = 16024898;
// Positions of the two month columns in the grid and, until TrimSheet, in the workbook. RowCells
// must keep them there.
constexpr int kDetailMonthFromColumn = 5, kDetailMonthToColumn = 6;

// The progress window, closed however the work ends.
class ProgressWindow {
public:
  ProgressWindow(const std::string& caption, int32_t max) {
    // The window may be missing: progress_ then stays null, nothing is shown or closed, and Get
    // returns null.
    common::GetIUIService()->GetProgress(progress_);
    if (progress_) progress_->ShowProgress(caption, max, "进度");
  }
  ~ProgressWindow() {
    if (progress_) progress_->CloseProgress();
  }
  // A copy would close the same window a second time, so copying is ruled out.
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;
  host::IProgressView* Get() const { return progress_.Get(); }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

}  // namespace

std::unique_ptr<TNjfgz_sbjlmxProxy> TNjfgz_sbjlmxProxy::ForMode(TfrmNjfgz_sbjlmx& view, int32_t declareMode) {
  std::unique_ptr<TNjfgz_sbjlmxProxy> strategy;
  // Mode 1 gives one kind of table and every other value the other, so an unknown mode still gets
  // a table.
  if (declareMode == 1) {
    strategy.reset(new TNjfgz_sbjlxzmx(view));
  } else {
    strategy.reset(new TNjfgz_sbjlrymx(view));
  }
  // These run after construction, when the derived part exists. The titles must come first,
  // because CreateGrid builds the columns from titles_.
  strategy->BuildTitles();
  strategy->CreateGrid();
  return strategy;
}

TNjfgz_sbjlmxProxy::~TNjfgz_sbjlmxProxy() {
  if (grid_ == nullptr) return;
  // The widths are read from the grid, so they must be saved before it is freed. Freeing it here
  // also ends the event handlers, which hold a pointer to this object.
  common::SaveGridColumnWidths(*grid_, kDeclarationDetailGridSection, titles_);
  grid_->Free();
}

void TNjfgz_sbjlmxProxy::CreateGrid() {
  grid_ = CreateWageListGrid(&view_, view_.pnlGrid, kDeclarationDetailGridSection, titles_);
  grid_->SetName("gridDetails");
  grid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    GetCellAlignment(row, col, h, v);
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) { GetCellColor(row, col, brush, font); };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    GridMouseMove(row, col, cursor);
  };
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) { GetCellHint(row, col, hint); };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { ClickCell(row, col); };
  // Kinds without months keep both columns at width 0 instead of dropping them, so the indexes of
  // the later columns, such as the status column, are the same for every declaration type.
  const int monthWidth = ShowsMonthColumns() ? 100 : 0;
  grid_->SetColWidths(kDetailMonthFromColumn, monthWidth);
  grid_->SetColWidths(kDetailMonthToColumn, monthWidth);
}

void TNjfgz_sbjlmxProxy::GetCellAlignment(int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
  v = grid::vtaCenter;
  h = row == 0 ? vcl::taCenter : RightAlignedColumns().contains(col) ? vcl::taRightJustify : vcl::taLeftJustify;
}

void TNjfgz_sbjlmxProxy::GetCellColor(int row, int col, vcl::TBrush& brush, vcl::TFont& font) {
  brush.SetColor(row == 0 ? 15789033 : vcl::clWhite);
  // Only the failed status cell gets a font colour; other cells keep the one the grid passed in.
  if (FailedStatusCell(row, col)) font.SetColor(kFailedColor);
}

void TNjfgz_sbjlmxProxy::GridMouseMove(int row, int col, vcl::TCursor& cursor) {
  if (FailedStatusCell(row, col)) cursor = vcl::crHandPoint;
}

void TNjfgz_sbjlmxProxy::GetCellHint(int row, int col, std::string& hint) {
  // PageRow cannot be null here, since FailedStatusCell has just found the same row with a result.
  if (FailedStatusCell(row, col)) PageRow(row)->GetFailReason(hint);
}

void TNjfgz_sbjlmxProxy::ClickCell(int row, int col) {
  if (!FailedStatusCell(row, col)) return;
  std::string reason;
  PageRow(row)->GetFailReason(reason);
  common::GetIUIService()->ShowInfo(reason, 0);
}

rtl::ComPtr<host::Injfgz_mxItem> TNjfgz_sbjlmxProxy::PageRow(int row) const {
  rtl::ComPtr<host::Injfgz_mxItem> item;
  // Grid row 1 is item 0 of the page. The title row, or a click before any page was loaded, gives
  // null.
  if (rows_ && row >= 1) rows_->GetItem(row - 1, item);
  return item;
}

// Colour, cursor, hint and click all ask this one test, so what looks clickable is exactly what
// answers a click. Changing the failed code or the status column changes all four together.
bool TNjfgz_sbjlmxProxy::FailedStatusCell(int row, int col) const {
  if (row < 1 || col != StatusColumn()) return false;
  rtl::ComPtr<host::Injfgz_mxItem> item = PageRow(row);
  if (!item) return false;
  std::string result;
  item->GetResult(result);
  return result == kFailedResult;
}

void TNjfgz_sbjlmxProxy::ShowPage(int32_t page) {
  view_.Condition().SetPageNo(page);
  // The rows are kept in rows_ because the cell handlers look them up by grid row later.
  QueryRows(rows_, &view_.Condition(), HostProgressView().Get());
  std::vector<std::vector<std::string>> texts;
  // With no result the loop does not run, and the grid is filled from an empty list.
  for (int32_t i = 0; rows_ && i < rows_->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_mxItem> row;
    rows_->GetItem(i, row);
    std::vector<std::string>& line = texts.emplace_back();
    for (const WageDetailCell& cell : RowCells(*row)) line.push_back(cell.text);
  }
  FillWageListGrid(*grid_, texts);
}

// Types 0 and 2 have a single period and types 1 and 3 have month columns. The two tests are not
// opposites: another type, such as 4, gives false for both.
bool TNjfgz_sbjlmxProxy::SinglePeriod() const {
  const int32_t type = view_.Record().GetDeclareType();
  return type == 0 || type == 2;
}

bool TNjfgz_sbjlmxProxy::ShowsMonthColumns() const {
  const int32_t type = view_.Record().GetDeclareType();
  return type == 1 || type == 3;
}

std::string TNjfgz_sbjlmxProxy::TemplateNamed(const std::string& fileName) const {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  // The template path is resolved against the folder of the M7 sub-application, not the current
  // directory.
  return win::ResolvePathFrom("Templates\\Export\\" + fileName, folder);
}

std::string TNjfgz_sbjlmxProxy::ResultText(host::Injfgz_mxItem& row) const {
  std::string code, text;
  row.GetResult(code);
  view_.Wages().DetailResultText(code, text);
  return text;
}

// The serial number and the view's filters, without a page: every matching row.
rtl::ComPtr<host::Injfgz_qc> TNjfgz_sbjlmxProxy::ExportCondition() const {
  // Filters are copied into a new condition so that the export leaves the view's own condition,
  // and with it the page shown, unchanged.
  rtl::ComPtr<host::Injfgz_qc> condition;
  view_.Wages().NewQueryCondition(condition);
  host::Injfgz_qc& current = view_.Condition();
  condition->SetYblsh(view_.Yblsh());
  condition->SetStateFilter(current.GetStateFilter());
  std::string text;
  current.GetNameFilter(text);
  condition->SetNameFilter(text);
  current.GetIdTypeFilter(text);
  condition->SetIdTypeFilter(text);
  current.GetIdNumberFilter(text);
  condition->SetIdNumberFilter(text);
  return condition;
}

bool TNjfgz_sbjlmxProxy::ExportTo(const std::string& file) {
  // After a false result an empty error_ means there was nothing to export and the user has been
  // told; otherwise it holds the reason for the failure.
  error_.clear();
  try {
    rtl::ComPtr<host::Injfgz_mxItems> rows;
    {
      // The inner block closes the query's window before the message or the second window appears.
      ProgressWindow querying("正在查询数据，请稍等", 100);
      QueryRows(rows, ExportCondition().Get(), querying.Get());
    }
    if (!rows || rows->GetCount() == 0) {
      common::GetIUIService()->ShowInfo("没有数据可以导出", 0);
      return false;
    }
    ProgressWindow exporting("正在导出数据，请稍等", rows->GetCount());
    WriteWorkbook(file, *rows, *exporting.Get());
    return true;
  } catch (const std::exception& e) {
    error_ = e.what();
    return false;
  }
}

void TNjfgz_sbjlmxProxy::WriteWorkbook(const std::string& file, host::Injfgz_mxItems& rows,
                                       host::IProgressView& progress) {
  std::string error;
  // The workbook is opened from the same path it is saved to, so the template must already be
  // there when the export starts.
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
  if (!book || book->SheetCount() == 0) throw rtl::Exception(error.empty() ? "模板无工作表" : error);
  office::Sheet& sheet = *book->GetSheet(0);
  PrepareSheet(sheet);
  for (int32_t i = 0; i < rows.GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_mxItem> row;
    rows.GetItem(i, row);
    AdvanceProgress(&progress, 1);
    const std::vector<WageDetailCell> cells = RowCells(*row);
    for (size_t col = 0; col < cells.size(); ++col) {
      const WageDetailCell& cell = cells[col];
      const int c = static_cast<int>(col);
      // Data starts in sheet row 1, below the titles in row 0. Text is written as it is and
      // amounts as numbers; an amount of 0 is written, while -1 leaves the template's cell
      // untouched.
      if (!cell.amount) {
        sheet.SetCellText(c, i + 1, cell.text);
      } else if (cell.value > -1) {
        sheet.SetCellNumber(c, i + 1, cell.value);
      }
    }
  }
  // Columns are removed only after all cells are written, because the loop places each cell by its
  // position in RowCells and an earlier removal would shift the later ones.
  TrimSheet(sheet);
  if (!book->SaveAs(file, error)) throw rtl::Exception(error);
}

void TNjfgz_sbjlmxProxy::TrimSheet(office::Sheet& sheet) {
  // Single-period declarations lose the month columns in the workbook, where the grid merely hides
  // them.
  if (SinglePeriod()) sheet.DeleteColumns(kDetailMonthFromColumn, kDetailMonthToColumn);
}

}  // namespace velquor
