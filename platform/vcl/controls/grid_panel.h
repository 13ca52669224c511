#pragma once
// TGridPanel: a panel divided into rows and columns, each child in a cell (or a block of cells).
// Columns are sized in this order: absolute ones take their Value in pixels, automatic ones their widest
// control; percentage ones share what is left in proportion to their Values (scaled to 100 in total),
// the last column taking the pixels that rounding leaves. Rows likewise. In its cell a child is placed
// by its alignment, or else by its left/right and top/bottom anchors: one anchor holds it to that
// side, none or both centre it; a child larger than its cell is cut to the cell.
// A child put on the panel takes the first free cell, row by row, and loses its anchors (so it is
// centred); when every cell is taken the panel grows by a row or a column (ExpandStyle).

#include <cstdint>

#include "vcl/controls/grid_panel_items.h"
#include "vcl/controls/panel.h"

namespace vcl {

enum TExpandStyle : uint8_t { emAddRows, emAddColumns, emFixedSize };

// A control that no cell can take (a full panel of fixed size, or a cell outside the grid).
class EGridPanelException : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

class TGridPanel : public TCustomPanel {
public:
  // Two columns and two rows of 50% each.
  explicit TGridPanel(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TGridPanel>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TCellCollection& ColumnCollection() { return columns_; }
  TCellCollection& RowCollection() { return rows_; }
  TControlCollection& ControlCollection() { return controlItems_; }
  TExpandStyle ExpandStyle() const { return expandStyle_; }
  void SetExpandStyle(TExpandStyle value) { expandStyle_ = value; }

  // Puts control (made a child if it is not one) at (column, row); -1 for either takes the first free
  // cell of that column or row, or of the whole grid.
  // A control leaves the grid when it leaves the panel.
  void AddControl(TControl* control, int column = -1, int row = -1);
  bool CellIsEmpty(int column, int row) const { return controlItems_.ControlItems(column, row) == nullptr; }
  // The rectangle of a cell after the last layout.
  TRect CellRect(int column, int row) const { return BlockRect(column, row, 1, 1); }

  void WndProc(TMessage& message) override;
  void Loaded() override;

protected:
  void AlignControls(TControl* control, TRect& rect) override;
  bool PlacesEveryChild() const override { return true; }

private:
  // Sizes of the columns and rows for the area.
  void RecalcCellDimensions(const TRect& rect);
  void ArrangeControl(const TControlItem& item, const TRect& cell);
  TRect BlockRect(int column, int row, int columnSpan, int rowSpan) const;
  // The first free cell of the column (row -1), the row (column -1) or the grid (both -1); grows the grid
  // when there is none.
  void FindFreeCell(int& column, int& row);
  int AutoSize(int index, bool column) const;

  TCellCollection columns_;
  TCellCollection rows_;
  TControlCollection controlItems_;
  TExpandStyle expandStyle_ = emAddRows;
  TRect gridRect_{};
};

}  // namespace vcl
