/*
 * Styles grids, installs the handlers that mark link cells, draws cell lines, keeps check boxes in
 * step with their header and finds the link under a point. Link text is joined by JoinCellLinks
 * and taken apart again by HitCellLink, so both depend on the same gap. HitCellLink measures with
 * the grid's own font, which InitGridStyle sets, so its answer fits only cells drawn in that font.
 * No state is kept here between calls: it all lives in the grid and its handlers.
 */
#include "common/grid_look.h"

#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/text_layout.h"

namespace common {

namespace {

constexpr vcl::TColor kLineColor = 13885144;
constexpr vcl::TColor kFixedColor = 15789033;
constexpr vcl::TColor kSelectionColor = 0xFFF4EA;
constexpr vcl::TColor kTextColor = 3355443;
constexpr vcl::TColor kLinkColor = kGridLinkColor;
constexpr char kLinkGap[] = "  ";

void SetHouseFont(vcl::TFont& font, int size) {
  font.SetName("微软雅黑");
  font.SetSize(size);
  font.SetColor(kTextColor);
}

// Single spaces stay inside a word: "Edit row  Delete" gives "Edit row" and "Delete". Text without
// a gap comes back as one word, and empty text as one empty word, so the result has at least one
// element.
std::vector<std::string> SplitLinks(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t at = text.find(kLinkGap); at != std::string::npos; at = text.find(kLinkGap, start)) {
    words.push_back(text.substr(start, at - start));
    // The 2 is the length of kLinkGap; the two must change together.
    start = at + 2;
  }
  words.push_back(text.substr(start));
  return words;
}

bool Checked(const grid::TAdvStringGrid& grid, int col, int row) {
  bool state = false;
  return grid.GetCheckBoxState(col, row, state) && state;
}

bool EveryOtherRowChecked(const grid::TAdvStringGrid& grid, int col, int row) {
  for (int r = 1; r < grid.RowCount(); ++r) {
    // The given row is skipped because its new state is already known to the caller. Rows without
    // a check box do not count, but hidden rows with one do.
    if (r != row && grid.HasCheckBox(col, r) && !Checked(grid, col, r)) return false;
  }
  return true;
}

}  // namespace

void InitGridStyle(grid::TAdvStringGrid& grid, vcl::TWinControl* panel, int defaultRowHeight, int fontSize) {
  grid.SetParent(panel);
  grid.SetAlign(vcl::alClient);
  grid.SetColor(vcl::clWhite);
  grid.SetGridLineColor(kLineColor);
  grid.SetFixedGridLineColor(kLineColor);
  grid.SetDefaultRowHeight(defaultRowHeight);
  grid.SetFixedColor(kFixedColor);
  grid.SetFixedGradient(kFixedColor, kFixedColor);
  grid.SetSelectionColor(kSelectionColor);
  grid.SetSelectionTextColor(kTextColor);
  // Options are changed in a local copy and take effect with SetOptions, which keeps the other
  // options as they were.
  grid::TGridOptions options = grid.Options();
  options.Include(grid::goColSizing);
  options.Include(grid::goThumbTracking);
  grid.SetOptions(options);
  grid.SetScrollProportional(true);
  grid.SetHideFocusRect(true);
  SetHouseFont(grid.Font(), fontSize);
  SetHouseFont(grid.FixedFont(), fontSize);
  grid.SetWordWrap(false);
  grid.SetEnhTextSize(true);
  grid.SetShowHint(true);
}

void SwitchOffGridLines(grid::TAdvStringGrid& grid) {
  grid::TGridOptions options = grid.Options();
  for (auto option : {grid::goVertLine, grid::goHorzLine, grid::goFixedVertLine, grid::goFixedHorzLine,
                      grid::goRowSelect, grid::goRangeSelect}) {
    options.Exclude(option);
  }
  grid.SetOptions(options);
}

void ApplyLinkColumnsLook(grid::TAdvStringGrid& grid, std::function<bool(int col)> isLinkColumn,
                          LinkCellsLook look) {
  // The handlers run long after this call has returned, so they hold their own copies of
  // isLinkColumn and look. Assigning them replaces handlers set earlier on the grid.
  grid.OnGetCellColor = [isLinkColumn, look](vcl::TObject*, int row, int col, grid::TGridDrawState,
                                             vcl::TBrush& brush, vcl::TFont& font) {
    // Set before the early return, so that title cells and ordinary columns get their background
    // too.
    brush.SetColor(row == 0 ? kFixedColor : vcl::clWhite);
    if (row == 0 || !isLinkColumn(col)) return;
    font.SetColor(kLinkColor);
    if (!look.underlined) return;
    vcl::TFontStyles style = font.Style();
    style.Include(vcl::TFontStyle::fsUnderline);
    font.SetStyle(style);
  };
  grid.OnGetCellCursor = [&grid, isLinkColumn, look](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row == 0 || !isLinkColumn(col)) return;
    // The event passes row before column, while Cells takes the column first.
    if (look.handOnlyOverText && rtl::Trim(grid.Cells(col, row)).empty()) return;
    cursor = vcl::crHandPoint;
  };
}

void DrawCellEdgeLines(grid::TAdvStringGrid& grid, const vcl::TRect& rect, bool rightEdge) {
  vcl::TCanvas& canvas = *grid.Canvas();
  canvas.Pen().SetColor(kLineColor);
  canvas.Pen().SetWidth(1);
  // Right and Bottom lie just outside the cell, hence the - 1, and LineTo leaves out its end
  // point. For a cell from (0, 0) to (100, 20) the bottom line covers x 0 to 99 at y 19.
  canvas.MoveTo(rect.Left, rect.Bottom - 1);
  canvas.LineTo(rect.Right, rect.Bottom - 1);
  if (!rightEdge) return;
  canvas.MoveTo(rect.Right - 1, rect.Top);
  canvas.LineTo(rect.Right - 1, rect.Bottom);
}

void DrawLinkPairCellLines(grid::TAdvStringGrid& grid, int col, int row, const vcl::TRect& rect, int pairCol) {
  const bool titleRow = row == 0;
  if (titleRow && grid.RowCount() > 1) return;
  DrawCellEdgeLines(grid, rect, titleRow || col != pairCol);
}

void DrawCellLeftLine(grid::TAdvStringGrid& grid, const vcl::TRect& rect) {
  vcl::TCanvas& canvas = *grid.Canvas();
  canvas.Pen().SetColor(kLineColor);
  canvas.Pen().SetWidth(1);
  canvas.MoveTo(rect.Left, rect.Top);
  canvas.LineTo(rect.Left, rect.Bottom);
}

void SyncGridCheckBoxes(grid::TAdvStringGrid& grid, int col, int row, bool checked) {
  if (row == 0) {
    rtl::UpdateScope update(grid);
    for (int r = 1; r < grid.RowCount(); ++r) {
      // Hidden rows keep the state they had.
      if (!grid.IsHiddenRow(r)) grid.SetCheckBoxState(col, r, checked);
    }
    return;
  }
  if (grid.IsBaseCell(col, row)) {
    int span = grid.CellSpan(col, row).Y;
    // With row 2 and a span of 3 this sets rows 3 and 4; the second bound stops at the grid's last
    // row.
    for (int r = row + 1; r < row + span && r < grid.RowCount(); ++r) grid.SetCheckBoxState(col, r, checked);
  }
  // This runs after the loop above, so merged rows are counted in their new state. The box at the
  // given row is not set here; it is taken to be at the passed state.
  if (!checked) grid.SetCheckBoxState(col, 0, false);
  else if (EveryOtherRowChecked(grid, col, row)) grid.SetCheckBoxState(col, 0, true);
}

std::string HitCellLink(grid::TAdvStringGrid& grid, int col, int row, int x, int y) {
  const std::string& text = grid.Cells(col, row);
  const vcl::TRect cell = grid.CellRect(col, row);
  const vcl::TSize whole = vcl::MeasureText(grid.Font(), text);
  // Must match the vertical centring of the drawn text: a cell at top 40 with height 30 and text
  // 16 high gives 47, so y from 47 to 62 hits.
  const int top = cell.Top + (cell.Height() - whole.cy) / 2;
  if (x < cell.Left || x >= cell.Left + whole.cx || y < top || y >= top + whole.cy) return "";
  const int gap = vcl::MeasureText(grid.Font(), kLinkGap).cx;
  int left = cell.Left;
  for (const std::string& word : SplitLinks(text)) {
    // The gap after a word counts as part of it. With words 30 wide and a gap of 8, the first
    // takes offsets 0 to 37 and the second starts at 38. The last word gains nothing, as the check
    // against the whole width has already cut it off.
    int right = left + vcl::MeasureText(grid.Font(), word).cx + gap;
    if (x >= left && x < right) return word;
    left = right;
  }
  return "";
}

// An empty list gives "". HitCellLink finds the same texts again only if none of them contains two
// spaces in a row.
std::string JoinCellLinks(const std::vector<std::string>& texts) {
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) joined += (i == 0 ? "" : kLinkGap) + texts[i];
  return joined;
}

}  // namespace common
