/*
 * Draws an action column as a separate one-column grid on a panel inside the main grid, so that it
 * can stay in view while the main grid scrolls sideways. The owner fills it between BeginRows and
 * EndRows, using the main grid's row numbers, or empties it with ClearRows. Scrolling, resizing
 * and column changes in the main grid lead to Place, which moves the panel and copies the top row
 * so that both grids line up. Clicks are resolved by measuring text, since a row's links are one
 * plain string in one cell.
 */
#include "velquor/widgets/grid_oper_mgr.h"

#include <algorithm>

#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/text_layout.h"
#include "velquor/core/view_look.h"
#include "win/system_info.h"

namespace velquor {

namespace {
// The overlay's edge lines and grid lines.
constexpr vcl::TColor kOverlayLineColor = 13885144;
const char* const kWordSeparator = "  ";
const char* const kCaption = "操作";

// Undoes the joining in SetRowLinks and keeps empty words, so that measured positions stay right:
// "a", four blanks and "b" give "a", "" and "b".
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t from = 0;
  for (size_t at; (at = text.find(kWordSeparator, from)) != std::string::npos; from = at + 2) {
    words.push_back(text.substr(from, at - from));
  }
  words.push_back(text.substr(from));
  return words;
}

void ApplyOverlayFont(vcl::TFont& font) {
  font.SetName("微软雅黑");
  font.SetSize(10);
  font.SetColor(kHouseTextColor);
}
}  // namespace

TGridOperMgr::TGridOperMgr(grid::TAdvStringGrid& mainGrid, int operColumn)
    : main_(mainGrid), operColumn_(operColumn), scrollBarSize_(win::GetSystemMetrics(win::SM_CYHSCROLL)) {
  BuildOverlay();
  grid::TGridOptions options = main_.Options();
  main_.SetOptions(options.Exclude(grid::goRowSelect));
  main_.OnTopLeftChanged = [this](vcl::TObject*) { TopLeftChanged(); };
  main_.OnResize = [this](vcl::TObject*) { Place(); };
  // The overlay takes its width from the column once, when it is built, so the two would no longer
  // match after a drag.
  main_.OnColumnSizing = [this](vcl::TObject*, int col, int, bool& allow) {
    if (col == operColumn_) allow = false;
  };
  main_.OnColumnSize = [this](vcl::TObject*, int) { ColumnSized(); };
  columnWidths_ = main_.ColumnWidths();
}

// The handlers capture this, while the main grid is only referenced here and may go on raising
// events afterwards.
TGridOperMgr::~TGridOperMgr() {
  main_.OnTopLeftChanged = nullptr;
  main_.OnResize = nullptr;
  main_.OnColumnSizing = nullptr;
  main_.OnColumnSize = nullptr;
}

void TGridOperMgr::BuildOverlay() {
  const int width = main_.ColWidths(operColumn_);
  panel_ = vcl::Create<controls::TBrelPanel>(&main_);
  panel_->SetParent(&main_);
  panel_->SetBorderWidth(0);
  panel_->SetBorderOuter(controls::fsNone);
  panel_->SetBorderInner(controls::fsNone);
  panel_->SetBounds(0, 0, width, main_.ClientHeight());
  auto line = [this](vcl::TAlign align) {
    auto* l = vcl::Create<vcl::TPanel>(panel_);
    l->SetParent(panel_);
    l->SetBevelOuter(vcl::bvNone);
    l->SetParentBackground(false);
    l->SetColor(kOverlayLineColor);
    l->SetWidth(1);
    l->SetAlign(align);
    return l;
  };
  leftLine_ = line(vcl::alLeft);
  rightLine_ = line(vcl::alRight);

  overlay_ = vcl::Create<grid::TAdvStringGrid>(panel_);
  overlay_->SetParent(panel_);
  overlay_->SetAlign(vcl::alClient);
  overlay_->SetColor(vcl::clWhite);
  overlay_->SetGridLineColor(kOverlayLineColor);
  overlay_->SetFixedGridLineColor(kOverlayLineColor);
  overlay_->SetFixedColor(kHouseHeaderColor);
  overlay_->SetSelectionColor(vcl::clWhite);
  overlay_->SetSelectionTextColor(common::kGridLinkColor);
  overlay_->SetScrollBars(vcl::ssNone);
  overlay_->SetShowHint(false);
  ApplyOverlayFont(overlay_->Font());
  ApplyOverlayFont(overlay_->FixedFont());
  overlay_->SetDefaultRowHeight(kHouseGridRowHeight);
  overlay_->SetColCount(1);
  overlay_->SetRowCount(2);
  overlay_->SetFixedCols(0);
  overlay_->SetFixedRows(1);
  overlay_->SetColWidths(0, width);
  overlay_->SetCells(0, 0, kCaption);
  overlay_->OnGetAlignment = [](vcl::TObject*, int row, int, grid::TAlignment& h, grid::TVAlignment& v) {
    h = row == 0 ? grid::taCenter : grid::taLeftJustify;
    v = grid::vtaCenter;
  };
  overlay_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush,
                                vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row > 0) font.SetColor(common::kGridLinkColor);
  };
  // Swallowed, so that the wheel cannot move the overlay's rows out of step with the main grid's.
  overlay_->OnMouseWheel = [](vcl::TObject*, vcl::TShiftState, int, int, int, bool& handled) { handled = true; };
  overlay_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) { MouseMoved(x, y); };
  overlay_->OnClickCell = [this](vcl::TObject*, int row, int) { Clicked(row); };
}

void TGridOperMgr::BeginRows(int count) {
  overlay_->BeginUpdate();
  overlay_->SetRowCount(count + 1);
  // ClearRows sets this row's height to 0, so it has to be restored before new rows are shown.
  overlay_->SetRowHeights(1, kHouseGridRowHeight);
}

void TGridOperMgr::SetRowLinks(int row, const std::vector<std::string>& words) {
  // Joined as they come: an empty word still takes its separator.
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) text += (i > 0 ? kWordSeparator : "") + words[i];
  overlay_->SetCells(0, row, text);
}

void TGridOperMgr::EndRows() { overlay_->EndUpdate(); }

void TGridOperMgr::ClearRows() {
  // One row stays below the fixed header, and its height of 0 hides it.
  overlay_->SetRowCount(2);
  overlay_->SetCells(0, 1, "");
  overlay_->SetRowHeights(1, 0);
}

// Ends the panel at the last row's bottom edge when that row fits, so no overlay hangs below a
// short list; otherwise it fills the client height. With 5 rows, top row 1 and 10 visible rows,
// min(4, 11) picks row 4.
int TGridOperMgr::PanelHeight() const {
  const int lastRow = std::min(main_.RowCount() - 1, main_.TopRow() + main_.VisibleRowCount());
  const vcl::TRect last = main_.CellRect(0, lastRow);
  if (!last.IsEmpty() && last.Bottom <= main_.ClientHeight()) return last.Bottom;
  return main_.ClientHeight();
}

void TGridOperMgr::Place() {
  const vcl::TRect header = main_.CellRect(operColumn_, 0);
  int left;
  if (header.Left != 0 && header.Right <= main_.ClientWidth()) {
    left = header.Left;
    leftLine_->Hide();
  } else {
    const vcl::TWinControl* parent = main_.Parent();
    // Pinned to the right: a parent 800 wide, a panel of 120 and a scroll bar of 17 give 800 - 120
    // - 17 = 663.
    left = (parent ? parent->ClientWidth() : main_.ClientWidth()) - panel_->Width();
    if (main_.VertScrollBarVisible()) left -= scrollBarSize_;
    leftLine_->Show();
  }
  panel_->SetBounds(left, 0, panel_->Width(), PanelHeight());
  panel_->Show();
  overlay_->SetTopRow(main_.TopRow());
}

void TGridOperMgr::TopLeftChanged() {
  if (main_.LeftCol() == lastLeftCol_ && main_.TopRow() == lastTopRow_) return;
  lastLeftCol_ = main_.LeftCol();
  lastTopRow_ = main_.TopRow();
  Place();
}

void TGridOperMgr::ColumnSized() {
  // The widths of all columns are compared, since resizing another column can shift this one too.
  std::vector<int> widths = main_.ColumnWidths();
  if (widths == columnWidths_) return;
  columnWidths_ = std::move(widths);
  Place();
}

std::string TGridOperMgr::WordAt(int x, int y) const {
  int col = -1, row = -1;
  if (!overlay_->MouseToCell(x, y, col, row) || row < overlay_->FixedRows()) return {};
  const std::string& text = overlay_->Cells(0, row);
  const vcl::TRect cell = overlay_->CellRect(0, row);
  const vcl::TSize extent = vcl::MeasureText(overlay_->Font(), text);
  const int textTop = cell.Top + (cell.Height() - extent.cy) / 2;
  if (x < cell.Left || x > cell.Left + extent.cx || y < textTop || y > textTop + extent.cy) return {};
  const int gap = vcl::MeasureText(overlay_->Font(), kWordSeparator).cx;
  // With words 28 wide and a gap of 8, the first covers 0 to 28 and the second 36 to 64 from the
  // cell's left edge; 30 falls between them and gives no word.
  int wordLeft = cell.Left;
  for (const std::string& word : SplitWords(text)) {
    const int width = vcl::MeasureText(overlay_->Font(), word).cx;
    if (x >= wordLeft && x <= wordLeft + width) return word;
    wordLeft += width + gap;
  }
  return {};
}

void TGridOperMgr::MouseMoved(int x, int y) {
  mouse_ = {x, y};
  overlay_->SetCursor(WordAt(x, y).empty() ? vcl::crDefault : vcl::crHandPoint);
}

void TGridOperMgr::Clicked(int row) {
  if (row < overlay_->FixedRows() || !OnClick) return;
  // The click handler passes on only the row, so the word is looked up at the last position stored
  // by MouseMoved.
  const std::string word = WordAt(mouse_.X, mouse_.Y);
  if (word.empty()) return;
  // Selected before the event is raised, so a handler already finds the row selected in the main
  // grid.
  main_.SelectRows(row, 1);
  OnClick(row, word);
}

}  // namespace velquor
