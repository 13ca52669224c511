/*
 * Keeps a list that maps controls to cells and lays the children out from it. Controls enter the
 * list through AddControl, called directly, from WndProc when a child arrives, or from Loaded for
 * children the layout left unplaced; FindFreeCell picks the cell and may grow the grid. Changes to
 * the columns, rows or items call Realign. AlignControls then works in a fixed order: it stores
 * the area in gridRect_, sizes the columns and rows, and places the controls, since BlockRect
 * depends on both the area and the sizes.
 */
#include "vcl/controls/grid_panel.h"

#include <algorithm>
#include <functional>
#include <string>

namespace vcl {

TGridPanel::TGridPanel(TComponent* owner) : TCustomPanel(owner) {
  for (TCellCollection* cells : {&columns_, &rows_}) {
    for (int i = 0; i < 2; ++i) cells->Add().SetValue(50);
    // Hooked up after the first cells are added, so that building them asks for no layout.
    cells->OnChange = [this] { Realign(); };
  }
  controlItems_.OnChange = [this] { Realign(); };
}

const TComponentClass& TGridPanel::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TGridPanel>("TGridPanel", &TCustomPanel::StaticClass());
  return cls;
}

const rtl::PropertyTable<TGridPanel>& TGridPanel::StaticProperties() {
  static const rtl::PropertyTable<TGridPanel> table = [] {
    rtl::PropertyTable<TGridPanel> t("TGridPanel", TCustomPanel::StaticProperties());
    t.AddEnum("ExpandStyle", {"emAddRows", "emAddColumns", "emFixedSize"}, &TGridPanel::ExpandStyle,
              &TGridPanel::SetExpandStyle);
    return t;
  }();
  return table;
}

namespace {

// A new row or column like the last one, so that equal shares stay equal.
void AddLike(TCellCollection& cells) {
  const TCellItem* last = cells.Count() > 0 ? &cells.Items(cells.Count() - 1) : nullptr;
  // Style and value are copied before Add, so that last is not used once the collection has grown.
  // A third 50% column makes the total 150, and SizeCells gives each a third.
  TSizeStyle style = last ? last->SizeStyle() : ssPercent;
  double value = last ? last->Value() : 100;
  TCellItem& item = cells.Add();
  item.SetSizeStyle(style);
  item.SetValue(value);
}

}  // namespace

// A negative coordinate means "choose one" and is filled in on return. When both are given they
// are kept as they are, even if that cell is taken.
void TGridPanel::FindFreeCell(int& column, int& row) {
  if (column >= 0 && row < 0) {
    for (int r = 0; r < rows_.Count(); ++r) {
      if (CellIsEmpty(column, r)) {
        row = r;
        return;
      }
    }
    // A full column is given up altogether: the search goes on over the whole grid, and the
    // control may land in another column.
    column = -1;
  } else if (row >= 0 && column < 0) {
    for (int c = 0; c < columns_.Count(); ++c) {
      if (CellIsEmpty(c, row)) {
        column = c;
        return;
      }
    }
    row = -1;
  }
  if (column >= 0 && row >= 0) return;
  for (int r = 0; r < rows_.Count(); ++r) {
    for (int c = 0; c < columns_.Count(); ++c) {
      if (CellIsEmpty(c, r)) {
        column = c;
        row = r;
        return;
      }
    }
  }
  switch (expandStyle_) {
    case emAddRows:
      // A grid without columns needs one first, or the new row would hold no cell. With a full 2
      // by 2 grid the result is column 0, row 2.
      if (columns_.Count() == 0) AddLike(columns_);
      AddLike(rows_);
      column = 0;
      row = rows_.Count() - 1;
      return;
    case emAddColumns:
      if (rows_.Count() == 0) AddLike(rows_);
      AddLike(columns_);
      column = columns_.Count() - 1;
      row = 0;
      return;
    case emFixedSize: throw EGridPanelException("No free cell for the control in " + Name());
  }
}

void TGridPanel::AddControl(TControl* control, int column, int row) {
  if (!control) return;
  // Holds the layout back while the item and the parent change; both ways out must call
  // EnableAlign to match it.
  DisableAlign();
  try {
    // A control already listed keeps its cell, and column and row are then ignored.
    if (controlItems_.IndexOf(control) < 0) {
      if (column >= columns_.Count() || row >= rows_.Count()) {
        throw EGridPanelException("Cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                  ") lies outside the grid of " + Name());
      }
      // May throw on a full grid of fixed size; it runs before Add so that no item is left behind
      // without a cell.
      FindFreeCell(column, row);
      TControlItem& item = controlItems_.Add();
      item.SetControl(control);
      item.SetColumn(column);
      item.SetRow(row);
    }
    // The item must exist before the parent changes: WndProc then finds the control listed and
    // neither adds it again nor clears its anchors.
    if (control->Parent() != this) control->SetParent(this);
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
}

void TGridPanel::WndProc(TMessage& message) {
  if (message.Msg == CM_CONTROLCHANGE && !ComponentState().Contains(csDestroying)) {
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    // A zero LParam means that the control is leaving, and its cell becomes free.
    if (!message.LParam) {
      int index = controlItems_.IndexOf(control);
      if (index >= 0) controlItems_.Delete(index);
    } else if (!ComponentState().Contains(csLoading) && controlItems_.IndexOf(control) < 0) {
      // While loading this is skipped, as the layout may still give the control a cell; Loaded
      // deals with the rest.
      control->SetAnchors({});
      AddControl(control);
    }
  }
  TCustomPanel::WndProc(message);
}

void TGridPanel::Loaded() {
  // Children that the layout did not place take free cells.
  for (int i = 0; i < ControlCount(); ++i) {
    // Unlike a control added at run time, one placed here keeps the anchors from its layout.
    if (controlItems_.IndexOf(Controls(i)) < 0) AddControl(Controls(i));
  }
  TCustomPanel::Loaded();
}

int TGridPanel::AutoSize(int index, bool column) const {
  int size = 0;
  for (int i = 0; i < controlItems_.Count(); ++i) {
    const TControlItem& item = controlItems_.Items(i);
    const TControl* c = item.Control();
    if (!c || !c->Visible() || (column ? item.Column() : item.Row()) != index) continue;
    // A control over several cells does not count, as its width could not be assigned to a single
    // column. With no control left to measure the size is 0.
    if ((column ? item.ColumnSpan() : item.RowSpan()) != 1) continue;
    const TMargins& m = c->Margins();
    bool useMargins = c->AlignWithMargins();
    int extent = column ? c->Width() + (useMargins ? m.Left() + m.Right() : 0)
                        : c->Height() + (useMargins ? m.Top() + m.Bottom() : 0);
    size = std::max(size, extent);
  }
  return size;
}

namespace {

// Absolute and automatic sizes first; then percentages share the rest, the last one taking what the
// rounding leaves.
void SizeCells(TCellCollection& cells, int available, const std::function<int(int)>& autoSize) {
  int rest = available;
  double percentTotal = 0;
  int percentCount = 0;
  for (int i = 0; i < cells.Count(); ++i) {
    TCellItem& cell = cells.Items(i);
    switch (cell.SizeStyle()) {
      case ssAbsolute: cell.SetSize(static_cast<int>(cell.Value())); break;
      case ssAuto: cell.SetSize(autoSize(i)); break;
      case ssPercent:
        percentTotal += cell.Value();
        ++percentCount;
        // Percentage cells skip the subtraction below, because their size depends on what the
        // others leave.
        continue;
    }
    rest -= cell.Size();
  }
  int remaining = rest;
  for (int i = 0; i < cells.Count(); ++i) {
    TCellItem& cell = cells.Items(i);
    if (cell.SizeStyle() != ssPercent) continue;
    // Values that add up to 0 give equal shares and avoid a division by zero.
    double share = percentTotal > 0 ? cell.Value() / percentTotal : 1.0 / percentCount;
    int size = static_cast<int>(rest * share);
    remaining -= size;
    // Truncation loses pixels: 100 over three equal cells gives 33 each, and the last one gets the
    // remaining 1, so 34.
    if (remaining > 0 && i == cells.Count() - 1) size += remaining;
    cell.SetSize(size);
  }
}

// The offset of cell `index` and the extent of `span` cells from it.
void CellSpan(const TCellCollection& cells, int index, int span, int& offset, int& extent) {
  // For sizes 100, 50 and 80, index 1 and span 2 give offset 100 and extent 130. A span past the
  // end stops at the last cell.
  offset = 0;
  extent = 0;
  for (int i = 0; i < cells.Count() && i < index + span; ++i) {
    (i < index ? offset : extent) += cells.Items(i).Size();
  }
}

}  // namespace

void TGridPanel::RecalcCellDimensions(const TRect& rect) {
  SizeCells(columns_, rect.Width(), [this](int i) { return AutoSize(i, true); });
  SizeCells(rows_, rect.Height(), [this](int i) { return AutoSize(i, false); });
}

TRect TGridPanel::BlockRect(int column, int row, int columnSpan, int rowSpan) const {
  int left, width, top, height;
  CellSpan(columns_, column, columnSpan, left, width);
  CellSpan(rows_, row, rowSpan, top, height);
  return Bounds(gridRect_.Left + left, gridRect_.Top + top, width, height);
}

namespace {

// Start of an extent in [lo, hi): at the near side, the far side, or centred.
int PlaceInSpan(int lo, int hi, int extent, bool nearSide, bool farSide) {
  // For lo 10, hi 110 and extent 40 the start is 10 at the near side, 70 at the far side and 40
  // when centred. The max keeps an oversized extent from starting before lo.
  if (nearSide && !farSide) return lo;
  if (farSide && !nearSide) return std::max(lo, hi - extent);
  return std::max(lo, lo + (hi - lo - extent) / 2);
}

}  // namespace

void TGridPanel::ArrangeControl(const TControlItem& item, const TRect& cell) {
  TControl& c = *item.Control();
  const TMargins& m = c.Margins();
  bool useMargins = c.AlignWithMargins();
  int ml = useMargins ? m.Left() : 0, mt = useMargins ? m.Top() : 0;
  int mr = useMargins ? m.Right() : 0, mb = useMargins ? m.Bottom() : 0;
  TRect inner{cell.Left + ml, cell.Top + mt, cell.Right - mr, cell.Bottom - mb};
  // Margins wider than the cell make inner negative, hence the clamp to 0.
  int width = std::min(c.Width(), std::max(0, inner.Width()));
  int height = std::min(c.Height(), std::max(0, inner.Height()));
  TAlign align = c.Align();
  if (align != alNone) {
    // alTop and alBottom fill the width and keep the height, alLeft and alRight the reverse, and
    // alClient fills both.
    bool fillWidth = align == alClient || align == alTop || align == alBottom;
    bool fillHeight = align == alClient || align == alLeft || align == alRight;
    if (fillWidth) width = std::max(0, inner.Width());
    if (fillHeight) height = std::max(0, inner.Height());
    int left = align == alRight ? inner.Right - width : inner.Left;
    int top = align == alBottom ? inner.Bottom - height : inner.Top;
    c.PlaceByParent(left, top, width, height);
    return;
  }
  TAnchors anchors = c.Anchors();
  int left = PlaceInSpan(inner.Left, inner.Right, width, anchors.Contains(akLeft), anchors.Contains(akRight));
  int top = PlaceInSpan(inner.Top, inner.Bottom, height, anchors.Contains(akTop), anchors.Contains(akBottom));
  c.PlaceByParent(left, top, width, height);
}

void TGridPanel::AlignControls(TControl*, TRect& rect) {
  // Adjusts rect in place, so the stored grid area is what the panel leaves for its children.
  AdjustClientRect(rect);
  gridRect_ = rect;
  RecalcCellDimensions(rect);
  for (int i = 0; i < controlItems_.Count(); ++i) {
    const TControlItem& item = controlItems_.Items(i);
    // Items without a control or a cell are passed over; a hidden control keeps its cell reserved
    // but is not moved.
    if (!item.Control() || !item.Control()->Visible() || item.Column() < 0 || item.Row() < 0) continue;
    ArrangeControl(item, BlockRect(item.Column(), item.Row(), item.ColumnSpan(), item.RowSpan()));
  }
}

}  // namespace vcl
