#pragma once
// TAdvStringGrid: the advanced string grid the views show their lists in. Cells hold texts, objects,
// check boxes, radio buttons and images; cells can be merged; rows and columns can be hidden; the look of
// every cell comes from events; cells are edited through a headless in-place editor; columns sort.
//
// Geometry: a column is ColWidths(c) pixels wide and a row RowHeights(r) pixels high, with the grid
// lines drawn on the last pixel column and row of each cell; a width or height of 0 hides it. Fixed rows
// stay on top and fixed columns on the left; the others scroll, starting at TopRow and LeftCol. Only
// the rows that are on screen cost anything to paint or to hit-test.

#include <functional>
#include <string>
#include <vector>

#include "grid/cell_store.h"
#include "grid/check_marks.h"
#include "grid/glyph_source.h"
#include "grid/grid_types.h"
#include "grid/inplace_editor.h"
#include "vcl/graphics/brush.h"
#include "vcl/controls/custom_control.h"
#include "vcl/graphics/font.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/scroll_bar_frame.h"

namespace grid {

class SettingsStore;

// Events. Where the original passed the row before the column, so do these.
// A column's border is being dragged to newWidth; allow false keeps the width.
using TColumnSizingEvent = std::function<void(vcl::TObject* sender, int col, int newWidth, bool& allow)>;
using TColumnSizeEvent = std::function<void(vcl::TObject* sender, int col)>;
using TGetAlignmentEvent =
    std::function<void(vcl::TObject* sender, int row, int col, TAlignment& hAlign, TVAlignment& vAlign)>;
using TGetCellColorEvent = std::function<void(vcl::TObject* sender, int row, int col, TGridDrawState state,
                                              vcl::TBrush& brush, vcl::TFont& font)>;
using TDrawCellEvent =
    std::function<void(vcl::TObject* sender, int col, int row, const vcl::TRect& rect, TGridDrawState state)>;
using TGridHintEvent = std::function<void(vcl::TObject* sender, int row, int col, std::string& hint)>;
using TGetCellCursorEvent = std::function<void(vcl::TObject* sender, int row, int col, vcl::TCursor& cursor)>;
using TCanEditCellEvent = std::function<void(vcl::TObject* sender, int row, int col, bool& canEdit)>;
using TGetEditorTypeEvent = std::function<void(vcl::TObject* sender, int col, int row, TEditorType& editor)>;
using TGetEditTextEvent = std::function<void(vcl::TObject* sender, int col, int row, std::string& value)>;
using TCellValidateEvent =
    std::function<void(vcl::TObject* sender, int col, int row, std::string& value, bool& valid)>;
using TEditChangeEvent = std::function<void(vcl::TObject* sender, int col, int row, const std::string& value)>;
using TCellEvent = std::function<void(vcl::TObject* sender, int col, int row)>;
using TClickCellEvent = std::function<void(vcl::TObject* sender, int row, int col)>;
using TSelectCellEvent = std::function<void(vcl::TObject* sender, int col, int row, bool& canSelect)>;
using TCheckBoxEvent = std::function<void(vcl::TObject* sender, int col, int row, bool state)>;
using TGetFormatEvent = std::function<void(vcl::TObject* sender, int col, TSortStyle& style)>;

// How the keys move between cells while a cell is being edited.
struct TGridNavigation {
  bool AdvanceOnEnter = false;       // Enter ends the editing and moves to the next cell
  bool TabMovesBetweenCells = true;  // with goTabs, Tab in an editor moves to the next (Shift: previous) cell
};

class TGridCellEditor;

struct TSortSettings {
  int Column = -1;  // the column sorted last
  TSortDirection Direction = sdAscending;
  bool Show = false;  // a click on a fixed row's cell sorts by its column (again: the other way round)
};

class TAdvStringGrid : public vcl::TCustomControl {
public:
  explicit TAdvStringGrid(vcl::TComponent* owner);
  ~TAdvStringGrid() override;

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TAdvStringGrid>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  // Dimensions. Fewer rows than fixed rows lowers the fixed rows; fixed rows (or columns) not fewer
  // than the rows (or columns) of a non-empty grid raise EGridError.
  int RowCount() const { return store_.RowCount(); }
  void SetRowCount(int count);
  int ColCount() const { return store_.ColCount(); }
  void SetColCount(int count);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int count);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int count);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int width);
  int RowHeights(int row) const;
  // The heights of rows [from, to) added up (rows outside the grid count nothing).
  int RowsHeight(int from, int to) const { return store_.Heights(from, to, defaultRowHeight_); }
  void SetRowHeights(int row, int height);
  // The width shown: 0 for a hidden column.
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  // Hides a column without losing its width; UnHideColumn shows it again at that width.
  void HideColumn(int col);
  void UnHideColumn(int col);
  bool IsHiddenColumn(int col) const;
  bool IsHiddenRow(int row) const { return RowHeights(row) == 0; }
  // Every column's shown width, in order.
  std::vector<int> ColumnWidths() const;

  // Cells. rtl::EOutOfRange outside the grid.
  const std::string& Cells(int col, int row) const { return store_.At(col, row).text; }
  // Inside an update the outermost EndUpdate repaints and notifies once, so a fill pays only for the text
  // (inline: a fill writes every cell through it).
  void SetCells(int col, int row, const std::string& text) {
    store_.At(col, row).text = text;
    if (!Updating()) Changed();
  }
  void* Objects(int col, int row) const;
  void SetObjects(int col, int row, void* object);
  // Every cell's content (texts, objects, check boxes, images, merges); the dimensions stay.
  void Clear();
  // The content of count rows from row.
  void ClearRows(int row, int count);
  // The content of every cell outside the fixed rows and columns.
  void ClearNormalCells();
  void InsertRows(int row, int count);
  void RemoveRows(int row, int count);

  // While an update is open nothing repaints or re-lays out; the outermost EndUpdate repaints once.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updateLevel_ > 0; }

  // Scrolling
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int col);
  // Scrolls so that the cell's row (and column) is entirely on screen.
  void ScrollInView(int col, int row);
  // Rows below the fixed ones that fit on screen from TopRow (a partly shown last row not counted).
  int VisibleRowCount() const;
  // Which scroll bars the grid may show (both by default); a bar shows only when the rows (columns) do
  // not fit, and takes its width off the client area. Its arrows scroll a row (column), the track beside
  // the thumb a page, and the thumb drags; the mouse wheel scrolls three rows a notch.
  vcl::TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(vcl::TScrollStyle value);
  bool VertScrollBarVisible() const;
  // Where a bar lies, its arrows, track and thumb; an empty bar when it does not show.
  vcl::TScrollBarParts ScrollBarParts(vcl::TScrollBarKind kind) const { return scrollBarFrame_.Parts(kind); }
  // The bounds less the shown bars.
  vcl::TRect ClientRect() const override;

  // Selection
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row) { FocusCell(col_, row); }
  void SetCol(int col) { FocusCell(col, row_); }
  // Makes the cell current and the only selection, scrolling it into view.
  void FocusCell(int col, int row);
  const TGridRect& Selection() const { return selection_; }
  void SetSelection(const TGridRect& rect);
  // Selects whole rows row..row+count-1; the current cell moves to the first of them.
  void SelectRows(int row, int count);
  bool IsSelected(int col, int row) const;
  // With goRangeSelect: the selection spans from the cell made current last (FocusCell) to this one,
  // which becomes current (whole rows with goRowSelect); without it, FocusCell.
  void ExtendSelection(int col, int row);
  // The selected cells' texts, shown columns and rows only: cells apart by a tab, rows by a line end.
  std::string SelectionText() const;
  // Puts SelectionText on the clipboard (Ctrl+C and Ctrl+Insert do it).
  void CopySelectionToClipboard() const;

  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions options);
  vcl::TColor SelectionColor() const { return selectionColor_; }
  void SetSelectionColor(vcl::TColor color);
  vcl::TColor SelectionTextColor() const { return selectionTextColor_; }
  void SetSelectionTextColor(vcl::TColor color);
  vcl::TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(vcl::TColor color);
  vcl::TColor GridLineColor() const { return gridLineColor_; }
  void SetGridLineColor(vcl::TColor color);
  vcl::TColor FixedGridLineColor() const { return fixedGridLineColor_; }
  void SetFixedGridLineColor(vcl::TColor color);
  vcl::TFont& FixedFont() { return fixedFont_; }
  // A cell's text breaks at its line ends and between words, the lines centred as one block when the
  // cell is vertically centred; off: one line.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  // A text wider than its cell ends in "..." where it is cut; off: it is clipped at the cell's edge.
  bool EnhTextSize() const { return enhTextSize_; }
  void SetEnhTextSize(bool value);
  // Fixed cells not coloured otherwise by OnGetCellColor fade from the first colour at their top to the
  // second at their bottom; clNone for either: the fixed colour.
  vcl::TColor FixedGradientFrom() const { return fixedGradientFrom_; }
  vcl::TColor FixedGradientTo() const { return fixedGradientTo_; }
  void SetFixedGradient(vcl::TColor from, vcl::TColor to);
  // Selected cells show the selection colours over whatever OnGetCellColor gave them; the current cell of
  // a focused grid keeps its own colours (unless goDrawFocusSelected or goRowSelect). Off: the selected
  // cells look like the others.
  bool ShowSelection() const { return showSelection_; }
  void SetShowSelection(bool value);
  // While the grid has the focus a dotted frame marks the current cell (the current row with
  // goRowSelect), unless hidden.
  bool HideFocusRect() const { return hideFocusRect_; }
  void SetHideFocusRect(bool value);
  // The scroll bars' thumbs show the share of the rows (columns) on screen; off: a thumb of the standard
  // length.
  bool ScrollProportional() const { return scrollProportional_; }
  void SetScrollProportional(bool value);

  // Check boxes and radio buttons. Programmatic changes fire no event; a click on an editable box
  // (OnCanEditCell) toggles it and fires OnCheckBoxClick then OnCheckBoxChange. A radio button clicked
  // on is checked and every other radio button of its column unchecked (OnRadioClick).
  void AddCheckBox(int col, int row, bool state);
  void RemoveCheckBox(int col, int row);
  bool HasCheckBox(int col, int row) const;
  // False when the cell has no check box.
  bool GetCheckBoxState(int col, int row, bool& state) const;
  // EGridError when the cell has no check box.
  void SetCheckBoxState(int col, int row, bool state);
  void SetCheckBoxReadOnly(int col, int row, bool readOnly);
  bool IsCheckBoxReadOnly(int col, int row) const;
  void AddRadioButton(int col, int row, bool state);
  bool HasRadioButton(int col, int row) const;
  bool GetRadioButtonState(int col, int row) const;
  void SetRadioButtonState(int col, int row, bool state);
  // Clicking a fixed row's check box also sets every check box of the visible data rows of its column.
  bool HeaderCheckTogglesColumn() const { return headerCheckToggles_; }
  void SetHeaderCheckTogglesColumn(bool value) { headerCheckToggles_ = value; }
  // Pictures of the check and radio marks; without a list the grid draws plain ones.
  void SetCheckGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex);
  void SetRadioGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex);
  // The size of a check box or radio button picture as drawn.
  vcl::TSize MarkSize(TCheckKind kind) const;

  // Images in cells, drawn before the text.
  void SetGridImages(const GlyphSource* images);
  const GlyphSource* GridImages() const { return gridImages_; }
  void AddImageIdx(int col, int row, int index);
  void RemoveImageIdx(int col, int row);
  int ImageIdx(int col, int row) const;  // -1 when none

  // Merges. A merge covers spanX columns and spanY rows from its base cell; it may not overlap another
  // merge or leave the grid (EGridError). A 1 x 1 merge is none.
  void MergeCells(int col, int row, int spanX, int spanY);
  // Undoes the merge that the cell belongs to (nothing when none).
  void SplitCells(int col, int row);
  bool IsMergedCell(int col, int row) const;
  bool IsBaseCell(int col, int row) const;
  // The top-left cell of the cell's merge, or the cell itself.
  TGridCoord BaseCell(int col, int row) const;
  // Columns (X) and rows (Y) that the cell's merge covers; 1 x 1 for an unmerged cell.
  TGridCoord CellSpan(int col, int row) const;

  // Geometry in client coordinates. CellRect gives the area the cell shows in (the whole merge for a
  // merged cell); an empty rectangle when it is hidden or off screen.
  vcl::TRect CellRect(int col, int row) const;
  // False (and -1, -1) when the point lies on no cell.
  bool MouseToCell(int x, int y, int& col, int& row) const;
  TGridCoord MouseCoord(int x, int y) const;
  std::string CellHint(int col, int row);
  vcl::TCursor CellCursor(int col, int row);

  // Sorting of the rows below the fixed ones; the fixed rows stay.
  TSortSettings& SortSettings() { return sortSettings_; }
  void SortByColumn(int col);

  // Editing.
  bool CanEditCell(int col, int row);
  TEditorType CellEditorType(int col, int row);
  // Opens the editor on the cell; false when the cell may not be edited or holds a check box.
  bool EditCell(int col, int row);
  void ShowInplaceEdit() { EditCell(col_, row_); }
  // Ends the editing: the text is validated, written into the cell and OnEditCellDone fires; a
  // refused text leaves the cell as it was. Answers whether the text was taken.
  bool HideInplaceEdit();
  // Ends the editing without taking the text.
  void CancelInplaceEdit();
  bool EditMode() const { return editor_.Visible(); }
  TInplaceEditor& InplaceEditor() { return editor_; }
  // The lines offered by the next combo editor; OnGetEditorType fills them.
  void ClearComboString();
  void AddComboString(const std::string& text, const std::string& code = {});
  // The text the cell held when its editing started.
  const std::string& EditStartText() const { return editStartText_; }
  // Writes text into the cell being edited and validates it (OnCellValidate may change it). A refused
  // text puts the cell's text from before the editing back and answers false.
  bool WriteEditText(std::string& text);
  // An editor refused the text of its cell; cleared when an editing starts.
  void MarkEditRefused() { editRefused_ = true; }
  bool EditRefused() const { return editRefused_; }
  // The editor's text changed: OnEditChange with the cell being edited.
  void EditTextChanged(const std::string& text);
  // The control made for a kind by the factory registered outside the grid (grid_cell_editor.h), or null.
  TGridCellEditor* CellEditor(TEditorType kind) const;
  // The control of that kind shown over the cell being edited, or null while the grid's own editor edits.
  vcl::TWinControl* ShownCellEditorControl() const;
  TGridNavigation& Navigation() { return navigation_; }
  // The next (previous) editable-position cell in reading order outside the fixed cells; stays at the end.
  void MoveToNextCell();
  void MoveToPrevCell();
  // A click on an editable cell opens its editor at once (otherwise a second click or a double click).
  bool EditOnFirstClick() const { return editOnFirstClick_; }
  void SetEditOnFirstClick(bool value) { editOnFirstClick_ = value; }

  // Column widths in a settings section, keys "col_<index>".
  void SaveColumnWidths(SettingsStore& store, const std::string& section) const;
  void LoadColumnWidths(SettingsStore& store, const std::string& section);

  // Cells (a merge counting once) that the last Paint drew.
  int PaintedCellCount() const { return paintedCells_; }

  TGetAlignmentEvent OnGetAlignment;
  TGetCellColorEvent OnGetCellColor;
  TDrawCellEvent OnDrawCell;
  TGridHintEvent OnGetCellHint;
  TGetCellCursorEvent OnGetCellCursor;
  TCanEditCellEvent OnCanEditCell;
  TGetEditorTypeEvent OnGetEditorType;
  TGetEditTextEvent OnGetEditText;
  TCellValidateEvent OnCellValidate;
  TEditChangeEvent OnEditChange;
  TCellEvent OnEditCellDone;
  TClickCellEvent OnClickCell;
  TClickCellEvent OnDblClickCell;
  // May refuse a cell the user moves to by mouse or key; the current cell then stays.
  TSelectCellEvent OnSelectCell;
  TCheckBoxEvent OnCheckBoxClick;
  TCheckBoxEvent OnCheckBoxChange;
  TCellEvent OnRadioClick;
  TGetFormatEvent OnGetFormat;
  // TopRow or LeftCol changed.
  vcl::TNotifyEvent OnTopLeftChanged;
  // With goColSizing a header cell's right border (3 pixels either side) drags the column's width:
  // OnColumnSizing may refuse each new width, OnColumnSize follows each width taken.
  TColumnSizingEvent OnColumnSizing;
  TColumnSizeEvent OnColumnSize;

  void Invalidate() override;
  void WndProc(vcl::TMessage& message) override;

protected:
  void Paint() override;
  void PaintNonClient(vcl::TCanvas& canvas) override;
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, int x, int y) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void DblClick() override;
  // Enter and Tab (with goTabs) end the editing, taking the text; Esc drops it; arrows move the current
  // cell, PageUp and PageDown a page of rows (scrolling it), Home and End to the first and last column
  // (row with goRowSelect), Ctrl+Home and Ctrl+End to the first and last cell, Ctrl+PageUp and
  // Ctrl+PageDown to the top and bottom row on screen; with Shift they widen the selection. Ctrl+C copies
  // the selection.
  void KeyDown(uint16_t& key, vcl::TShiftState shift) override;
  bool WantsKey(uint16_t key) const override;
  // The focus leaving the grid ends the editing of its own editor, taking the text.
  void DoExit() override;
  // Characters typed go into the open in-place editor; on an editable cell they open it, in place of the text.
  void KeyPress(char32_t& key) override;

private:
  struct CellLook;
  struct PaintPass;

  // Geometry helpers (grid_geometry.cpp).
  int FixedHeight() const;
  int FixedWidth() const;
  int ColLeft(int col) const;  // client x of a column, its scroll position applied
  int RowTop(int row) const;   // client y of a row, its scroll position applied
  int SpanWidth(int col, int count) const;
  int SpanHeight(int row, int count) const;
  int LastFullyVisibleRow() const;
  // Where a cell's check mark lies: placed by the alignment when the cell has no text, else at the left.
  vcl::TRect MarkRect(TCheckKind kind, const vcl::TRect& cellRect, TAlignment hAlign, TVAlignment vAlign,
                      bool hasText) const;
  // Painting (grid_paint.cpp).
  void PaintCell(PaintPass& pass, int col, int row, const vcl::TRect& rect);
  void PaintCellContent(int col, int row, const vcl::TRect& rect, const CellLook& look);
  void PaintGridLines(const vcl::TRect& rect, bool fixed);
  void PaintCellBackground(const vcl::TRect& rect, const CellLook& look);
  void PaintFocusRect();
  void PaintMark(const CellExtras& extras, const vcl::TRect& markRect);
  CellLook LookOf(int col, int row);
  bool ShowsSelectionColours(TGridDrawState state) const;
  void CellAlignment(int col, int row, TAlignment& hAlign, TVAlignment& vAlign);
  // Input (grid_input.cpp).
  bool MarkClickable(int col, int row);
  void MouseDownOnCell(int col, int row, int x, int y, vcl::TShiftState shift);
  void ClickCheckMark(int col, int row);
  void ToggleHeaderColumn(int col, bool state);
  void ClickRadio(int col, int row);
  void HeaderClicked(int col);
  bool HitsCheckMark(int col, int row, int x, int y);
  // Keys (grid_keys.cpp).
  bool HandleEditorKey(uint16_t key, vcl::TShiftState shift);
  bool HandleMoveKey(uint16_t key, vcl::TShiftState shift);
  void MoveBy(int colStep, int rowStep, bool widen);
  void MovePage(int direction, bool widen);
  void MoveToCell(int col, int row, bool widen);
  bool CanSelectCell(int col, int row);
  // The nearest shown row (column) outside the fixed ones from row (col) on, walking by step; -1 when none.
  int ShownRow(int row, int step) const;
  int ShownCol(int col, int step) const;
  // Check marks (grid_checks.cpp).
  CellExtras* CheckExtras(int col, int row, TCheckKind kind);
  const CellExtras* FindCheckExtras(int col, int row, TCheckKind kind) const;
  // Merges (grid_merges.cpp).
  void CheckFreeForMerge(int col, int row, int spanX, int spanY) const;
  // Sorting (grid_sort.cpp).
  TSortStyle ColumnSortStyle(int col);
  void CheckCol(int col) const;
  // The kit's editors (grid_cell_editors.cpp).
  void MakeCellEditors();
  void ShowCellEditor(TEditorType kind, const std::string& text);
  void HideCellEditor();
  std::string EditorText() const;
  void ClampScroll();
  void Changed();
  void ChangeFlag(bool& flag, bool value);
  // The bars (grid_scroll_bars.cpp).
  vcl::TScrollBarFrame MakeScrollBarFrame();
  // The furthest TopRow scrolls: the rows from it on fill the client area.
  int MaxTopRow() const;
  void NotifyTopLeft();
  // Column sizing by the pointer (grid_input.cpp).
  int SizingBorderAt(int x, int y) const;
  void DragColumnBorder(int x);

  CellStore store_;
  std::vector<int> colWidths_;     // -1: default width
  std::vector<bool> hiddenCols_;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int defaultRowHeight_ = 24;
  int defaultColWidth_ = 64;
  int topRow_ = 1;
  int leftCol_ = 1;
  int row_ = 1;
  int col_ = 1;
  TGridRect selection_{1, 1, 1, 1};
  TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  vcl::TColor selectionColor_ = vcl::clHighlight;
  vcl::TColor selectionTextColor_ = vcl::clHighlightText;
  vcl::TColor fixedColor_ = vcl::clBtnFace;
  vcl::TColor gridLineColor_ = vcl::clSilver;
  vcl::TColor fixedGridLineColor_ = vcl::clGray;
  vcl::TFont fixedFont_;
  int updateLevel_ = 0;
  bool headerCheckToggles_ = false;
  bool wordWrap_ = false;
  bool enhTextSize_ = false;
  vcl::TColor fixedGradientFrom_ = vcl::clNone;
  vcl::TColor fixedGradientTo_ = vcl::clNone;
  bool hideFocusRect_ = false;
  bool showSelection_ = true;
  bool scrollProportional_ = false;
  MarkPictures marks_;
  const GlyphSource* gridImages_ = nullptr;
  TSortSettings sortSettings_;
  TInplaceEditor editor_;
  std::vector<std::string> comboItems_;
  std::vector<std::string> comboCodes_;
  bool editOnFirstClick_ = false;
  TGridCellEditor* cellEditors_[2] = {};  // by kind: edjwQuillonDateEdit, edNuvComboBox
  TGridCellEditor* shownEditor_ = nullptr;
  std::string editStartText_;
  bool editRefused_ = false;
  TGridNavigation navigation_;
  TGridCoord mouseDownCell_;
  TGridCoord anchor_{1, 1};      // where a widened selection starts: the cell made current last
  bool dragSelecting_ = false;  // the left button went down on a cell: moving widens the selection
  int sizingCol_ = -1;  // the column whose border is being dragged
  int notifiedTopRow_ = 1;  // TopRow and LeftCol as OnTopLeftChanged last told them
  int notifiedLeftCol_ = 1;
  vcl::TScrollStyle scrollBars_ = vcl::ssBoth;
  vcl::TScrollBarFrame scrollBarFrame_;
  int paintedCells_ = 0;
};

}  // namespace grid
