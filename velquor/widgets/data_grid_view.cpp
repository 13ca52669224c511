/*
 * Turns a designed list of columns into field definitions and fills a string grid from them row by
 * row. The order of defs_ is the grid's column order, so an index into it is also a grid column;
 * row 0 holds the titles and data starts at row 1. beginUpdate resolves field names to columns
 * once, AppendData writes through those columns, and endUpdate trims rows that were announced but
 * not delivered. Keys and data pointers lie at row - 1 in rowKeys_ and rowData_. The mouse point
 * kept by the move handler decides which link word the cursor, click and hint handlers report.
 */
#include "velquor/widgets/data_grid_view.h"

#include <algorithm>

#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "forms/FrameDataGridView_bind.h"
#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "vcl/graphics/image_list.h"
#include "vcl/graphics/text_layout.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

constexpr char kLinkSeparator[] = "\xE3\x80\x80";  // U+3000
constexpr vcl::TColor kTitleColor = 15789033;
constexpr uint8_t kLeft = 0;
constexpr uint8_t kRight = 1;
constexpr uint8_t kCentre = 2;

// Any value other than 1 or 2 falls back to left.
vcl::TAlignment AsAlignment(uint8_t alignment) {
  if (alignment == kRight) return vcl::taRightJustify;
  if (alignment == kCentre) return vcl::taCenter;
  return vcl::taLeftJustify;
}

uint8_t FromAlignment(grid::TAlignment alignment) {
  if (alignment == grid::taRightJustify) return kRight;
  if (alignment == grid::taCenter) return kCentre;
  return kLeft;
}

}  // namespace

std::string JoinLinkWords(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) text += (i == 0 ? "" : kLinkSeparator) + words[i];
  return text;
}

// Empty pieces are dropped: "A", two separators, "B" gives just "A" and "B". A trailing separator
// leaves start at text.size(), where the search finds nothing and the loop ends.
std::vector<std::string> SplitLinkWords(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t next = text.find(kLinkSeparator, start);
    const size_t end = next == std::string::npos ? text.size() : next;
    if (end > start) words.push_back(text.substr(start, end - start));
    if (next == std::string::npos) break;
    // sizeof counts the closing null, so the step is 3 bytes, the UTF-8 length of U+3000.
    start = next + sizeof(kLinkSeparator) - 1;
  }
  return words;
}

TFrameDataGridView::TFrameDataGridView(vcl::TComponent* owner) : TFrame(owner) {
  forms::BindFrameDataGridView(*this);
}

// Column widths are saved only once InitGrid has given a layout name, and grid_ is null if
// AfterConstruction never ran. The error is logged here because an exception leaving a destructor
// ends the program.
TFrameDataGridView::~TFrameDataGridView() {
  try {
    if (grid_ != nullptr && !layoutName_.empty()) common::SaveGridColumnWidths(*grid_, layoutName_, Titles());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrameDataGridView.Destroy]") + e.what());
  }
}

const vcl::TComponentClass& TFrameDataGridView::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrameDataGridView>("TFrameDataGridView", &vcl::TFrame::StaticClass());
  return cls;
}

void TFrameDataGridView::AfterConstruction() {
  vcl::TWinControl::AfterConstruction();
  LoadVelquorLayout(*this);
  // The grid exists only from here on, so check columns can be added and InitGrid called only
  // after construction.
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdData");
}

uint8_t TFrameDataGridView::DefaultAlignment(TZbFieldType kind) {
  switch (kind) {
    case TFTCheck:
    case TFTRadioBtn:
    case TFTCenterText:
      return kCentre;
    case TFTNumber:
      return kRight;
    default:
      return kLeft;
  }
}

// Hidden header columns get no definition, so with the second of three hidden, the third becomes
// definition 1. The order of defs_ can thus differ from the header's indexes.
bool TFrameDataGridView::LoadColumnDefs(bool UseColumnAlignment) {
  const grid::TVTHeader& header = vtGldjList->Header();
  for (int index = 0; index < header.ColumnCount(); ++index) {
    const grid::TVirtualTreeColumn& column = header.Column(index);
    if (!column.Visible()) continue;
    // The kind is the low byte of the tag: a tag of 0x103 gives 3, TFTNumber.
    const int at = AddFieldDef(column.Text(), column.Hint(), column.Width(),
                               static_cast<TZbFieldType>(static_cast<uint8_t>(column.Tag() & 0xFF)));
    // Replaces the alignment AddFieldDef derived from the kind with the designed one.
    if (UseColumnAlignment) defs_[static_cast<size_t>(at)].Alignment = FromAlignment(column.Alignment());
  }
  return true;
}

int TFrameDataGridView::AddFieldDef(const std::string& caption, const std::string& fieldName, int width,
                                    TZbFieldType kind) {
  defs_.push_back({caption, fieldName, width, kind, DefaultAlignment(kind)});
  const int index = static_cast<int>(defs_.size()) - 1;
  // A check column also gets a box in the title row; the grid is widened first so that the column
  // exists when the box is added.
  if (kind == TFTCheck) {
    if (grid_->ColCount() <= index) grid_->SetColCount(index + 1);
    grid_->AddCheckBox(index, 0, false);
  }
  return index;
}

std::vector<common::TGridTitle> TFrameDataGridView::Titles() const {
  std::vector<common::TGridTitle> titles;
  for (const TFiledDefine& def : defs_) titles.push_back({def.Width, def.Caption});
  return titles;
}

// Expects the definitions to be complete, since column count, titles and title check boxes are all
// taken from defs_. A failure is shown to the user and not passed on to the caller.
void TFrameDataGridView::InitGrid(const std::string& layoutName) {
  try {
    layoutName_ = layoutName;
    common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
    grid::TGridOptions options = grid_->Options();
    // Editing is switched on for the whole grid; the OnCanEditCell handler then narrows it to
    // check and radio columns.
    options.Exclude(grid::goRowSelect);
    options.Include(grid::goEditing);
    grid_->SetOptions(options);
    HookGridEvents();
    grid_->SetColCount(std::max<int>(1, static_cast<int>(defs_.size())));
    // One data row stays below the fixed title row, and height 0 hides it until data arrives.
    grid_->SetRowCount(2);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(0);
    grid_->SetRowHeights(1, 0);
    common::ApplyGridTitles(*grid_, layoutName_, Titles());
    for (size_t col = 0; col < defs_.size(); ++col) {
      if (defs_[col].FieldType == TFTCheck) grid_->AddCheckBox(static_cast<int>(col), 0, false);
    }
    ClearData(0);
  } catch (const std::exception& e) {
    common::GetIUIService()->ShowInfo(std::string("加载时异常：") + e.what(), 0);
  }
}

// Resets everything a load counts up, so it must run before beginUpdate, which leaves the counters
// alone. serialBase lets numbering continue across pages: with 50, the first row appended shows
// 51. The row data pointers are only forgotten, not freed.
void TFrameDataGridView::ClearData(int serialBase) {
  for (size_t col = 0; col < defs_.size(); ++col) {
    if (defs_[col].FieldType == TFTCheck && grid_->HasCheckBox(static_cast<int>(col), 0)) {
      grid_->SetCheckBoxState(static_cast<int>(col), 0, false);
    }
  }
  // Rows dropped by the grid are emptied when they come back, so only the one data row kept is cleared.
  grid_->SetRowCount(2);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
  CheckedCount = 0;
  rowCounter_ = 0;
  serial_ = serialBase;
  rowKeys_.clear();
  rowData_.clear();
}

// The result keeps the order of names, which lets AppendData match values to columns by position.
// An unknown name throws with the failure text in front of it.
std::vector<int> TFrameDataGridView::ColumnsOf(const std::vector<std::string>& names, const char* failure) const {
  std::vector<int> columns;
  for (const std::string& name : names) {
    const int col = IndexOfField(name);
    if (col < 0) throw rtl::Exception(failure + name);
    columns.push_back(col);
  }
  return columns;
}

void TFrameDataGridView::beginUpdate(const std::vector<std::string>& fields, int expectedRows) {
  beginUpdate(fields, expectedRows, {}, {});
}

void TFrameDataGridView::beginUpdate(const std::vector<std::string>& fields, int expectedRows,
                                     const std::vector<std::string>& keyFields,
                                     const std::vector<std::string>& mergedFields) {
  // Names are resolved before the grid's BeginUpdate and the hint, so an unknown field throws
  // while neither is active yet.
  dataColumns_ = ColumnsOf(fields, "beginUpdate无法定位字段：");
  keyColumns_ = ColumnsOf(keyFields, "beginUpdate无法定位字段2:");
  // Without merged fields the key columns themselves are merged; without key fields HasMerge is
  // false and no rows are merged.
  mergedColumns_ = mergedFields.empty() ? keyColumns_ : ColumnsOf(mergedFields, "beginUpdate无法定位字段2:");
  if (!keyColumns_.empty()) merge_.CheckGrid(*grid_, keyColumns_);
  grid_->BeginUpdate();
  loadingHint_.Show("正在加载数据");
  if (expectedRows > 0) {
    // The title row counts too: 20 expected rows make a RowCount of 21. Row 1 gets its height back
    // because ClearData had set it to 0.
    grid_->SetRowCount(expectedRows + 1);
    grid_->SetRowHeights(1, kHouseGridRowHeight);
  } else {
    grid_->SetRowCount(2);
    grid_->SetRowHeights(1, 0);
  }
  if (grid_->RowCount() > 1) grid_->SetFixedRows(1);
}

void TFrameDataGridView::AppendData(const std::vector<std::string>& values, const std::string& rowKey, void* rowData) {
  // Checked before anything is counted, so a rejected row leaves counters, keys and pointers
  // unchanged.
  if (values.size() != dataColumns_.size()) {
    throw rtl::Exception("AppendData时，传入字段列数与beginUpdate定义的不相符");
  }
  ++rowCounter_;
  ++serial_;
  // rowCounter_ starts at 0 and is raised first, so the first row lands in grid row 1, with its
  // key and pointer at index 0.
  const int row = rowCounter_;
  rowKeys_.push_back(rowKey);
  rowData_.push_back(rowData);
  // Rows beyond the announced count are kept but not shown: the grid is never enlarged here.
  if (row >= grid_->RowCount()) return;
  for (size_t i = 0; i < values.size(); ++i) grid_->SetCells(dataColumns_[i], row, values[i]);
  for (size_t col = 0; col < defs_.size(); ++col) {
    if (defs_[col].FieldType == TFTCheck) {
      grid_->AddCheckBox(static_cast<int>(col), row, false);
      // Remembers the leftmost check column, the one IsRowChecked reads; until a row with a check
      // box has been appended, no row counts as checked.
      if (firstCheckColumn_ < 0 || static_cast<int>(col) < firstCheckColumn_) firstCheckColumn_ = static_cast<int>(col);
    } else if (defs_[col].FieldType == TFTSerial) {
      grid_->SetCells(static_cast<int>(col), row, std::to_string(serial_));
    }
  }
  // Runs after the row's cells are written, so the merge finds their texts in place.
  if (HasMerge()) merge_.MergeNext(mergedColumns_);
}

void TFrameDataGridView::endUpdate() {
  // With 20 rows announced and 12 appended, RowCount drops from 21 to 13. With none appended it
  // becomes 1, the title row alone, and the fixed row is then left as it is.
  if (rowCounter_ < grid_->RowCount() - 1) grid_->SetRowCount(rowCounter_ + 1);
  if (grid_->RowCount() > 1) grid_->SetFixedRows(1);
  grid_->EndUpdate();
  loadingHint_.Hide();
}

const TFiledDefine& TFrameDataGridView::getFieldDef(int index) const {
  if (index < 0) throw rtl::Exception(" getFieldDef 异常，传入非法-1");
  if (index >= static_cast<int>(defs_.size())) {
    throw rtl::Exception(" getFieldDef 异常，取列越界：" + std::to_string(index) + "/" + std::to_string(defs_.size()));
  }
  return defs_[static_cast<size_t>(index)];
}

// Case is ignored, and of several definitions with the same field name the first wins.
int TFrameDataGridView::IndexOfField(const std::string& fieldName) const {
  for (size_t i = 0; i < defs_.size(); ++i) {
    if (rtl::SameText(defs_[i].FieldName, fieldName)) return static_cast<int>(i);
  }
  return -1;
}

// Counts grid rows, not appended ones: right after ClearData the hidden row still makes it 1, and
// during a load it is the announced number.
int TFrameDataGridView::GetDataRowCount() const { return grid_->RowCount() - 1; }

bool TFrameDataGridView::IsRowChecked(int row) const {
  if (row < 1 || row > GetDataRowCount() || firstCheckColumn_ < 0) return false;
  bool state = false;
  // The call reports through its result whether it got a state and through the last argument what
  // it is; both must be true.
  return grid_->GetCheckBoxState(firstCheckColumn_, row, state) && state;
}

int TFrameDataGridView::GetCheckedCount() const {
  int count = 0;
  for (int row = 1; row <= GetDataRowCount(); ++row) count += IsRowChecked(row) ? 1 : 0;
  return count;
}

// Rows appended beyond the announced count can be read here too; a row outside the list gives
// nullptr.
void* TFrameDataGridView::GetRowData(int row) const {
  return row >= 1 && static_cast<size_t>(row) <= rowData_.size() ? rowData_[static_cast<size_t>(row) - 1] : nullptr;
}

std::string TFrameDataGridView::GetRowKey(int row) const {
  return row >= 1 && static_cast<size_t>(row) <= rowKeys_.size() ? rowKeys_[static_cast<size_t>(row) - 1] : "";
}

// Lays the words out from the cell's left edge as they are drawn and compares them with the stored
// mouse point, so it answers for the mouse, not for the cell alone. With words 30 and 40 wide and
// a gap of 14, x offsets 0 to 30 hit the first, 44 to 84 the second, and 35 hits none.
std::string TFrameDataGridView::GetLinkAt(int row, int col) const {
  if (row <= 0 || col < 0 || col >= static_cast<int>(defs_.size()) || defs_[static_cast<size_t>(col)].FieldType != TFTButton) {
    return "";
  }
  const std::string& text = grid_->Cells(col, row);
  const std::vector<std::string> words = SplitLinkWords(text);
  if (words.empty()) return "";
  const vcl::TRect rect = grid_->CellRect(col, row);
  const vcl::TSize whole = vcl::MeasureText(grid_->Font(), text);
  // The text is centred vertically with 5 pixels of tolerance above and below: in a cell 30 high
  // with text 16 high, the band runs from 2 to 28.
  const int top = (rect.Height() - whole.cy) / 2 + rect.Top - 5;
  if (mouseX_ < rect.Left || mouseX_ > rect.Left + whole.cx || mouseY_ < top || mouseY_ > top + whole.cy + 10) return "";
  const int gap = vcl::MeasureText(grid_->Font(), kLinkSeparator).cx;
  int x = rect.Left;
  for (const std::string& word : words) {
    const int width = vcl::MeasureText(grid_->Font(), word).cx;
    if (mouseX_ >= x && mouseX_ <= x + width) return word;
    x += width + gap;
  }
  return "";
}

// InitGrid installs these handlers on each call; assigning replaces the earlier ones, so they do
// not pile up.
void TFrameDataGridView::HookGridEvents() {
  grid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0) h = vcl::taCenter;
    else if (col >= 0 && col < static_cast<int>(defs_.size())) h = AsAlignment(defs_[static_cast<size_t>(col)].Alignment);
  };
  grid_->OnGetCellColor = [this](vcl::TObject* sender, int row, int col, grid::TGridDrawState state,
                                 vcl::TBrush& brush, vcl::TFont& font) {
    if (row == 0) {
      brush.SetColor(kTitleColor);
      return;
    }
    brush.SetColor(vcl::clWhite);
    if (col < 0 || col >= static_cast<int>(defs_.size())) return;
    const TFiledDefine& def = defs_[static_cast<size_t>(col)];
    if (def.FieldType == TFTButton) font.SetColor(common::kGridLinkColor);
    // The view's own handler comes last, so it can override the white background and the link
    // colour set above.
    if (OnGetCellColor) OnGetCellColor(sender, def.Caption, def.FieldName, def.FieldType, row, col, state, brush, font);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    // The title row gets its edge lines only while no data row is visible. The count is tested
    // first, so the height of row 1 is read only when that row exists.
    if (row > 0 || GetDataRowCount() == 0 || grid_->RowHeights(1) == 0) common::DrawCellEdgeLines(*grid_, rect, true);
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col >= 0 && col < static_cast<int>(defs_.size()) &&
              (defs_[static_cast<size_t>(col)].FieldType == TFTCheck || defs_[static_cast<size_t>(col)].FieldType == TFTRadioBtn);
  };
  // Every link lookup depends on this point, which starts at -1, -1 and so lies on no word until
  // the mouse has moved over the grid.
  grid_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    if (row > 0) cursor = GetLinkAt(row, col).empty() ? vcl::crDefault : vcl::crHandPoint;
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (!OnGridButtonClick) return;
    const std::string word = GetLinkAt(row, col);
    if (!word.empty()) OnGridButtonClick(grid_, word, row, col);
  };
  grid_->OnGetCellHint = [this](vcl::TObject* sender, int row, int col, std::string& hint) {
    if (col < 0 || col >= static_cast<int>(defs_.size())) return;
    const TFiledDefine& def = defs_[static_cast<size_t>(col)];
    // A link cell hints only the word under the mouse, other cells their full text; the view's
    // handler may then change it.
    hint = def.FieldType == TFTButton ? GetLinkAt(row, col) : grid_->Cells(col, row);
    if (OnGridHintEvent) OnGridHintEvent(sender, def.Caption, def.FieldName, def.FieldType, row, col, hint);
  };
  // This event passes column before row, unlike the click, hint and colour events above.
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool state) { CheckBoxChanged(col, row, state); };
}

// The count is taken after the boxes are synchronised and before the callback, so the listener
// finds CheckedCount up to date.
void TFrameDataGridView::CheckBoxChanged(int col, int row, bool state) {
  common::SyncGridCheckBoxes(*grid_, col, row, state);
  CheckedCount = GetCheckedCount();
  if (OnCheckBoxChange) OnCheckBoxChange(grid_, col, row, state);
}

}  // namespace velquor
