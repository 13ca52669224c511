#pragma once
// The rows, columns and control places of a grid panel. A row or column is sized absolutely (Value
// pixels), by percentage (a share of what the absolute and automatic ones leave) or automatically (to
// its widest or tallest control). A control item puts a control in a cell, optionally spanning several.

#include <cstdint>
#include <functional>

#include "vcl/controls/item_list.h"
#include "vcl/kernel/object.h"

namespace vcl {

class TControl;

enum TSizeStyle : uint8_t { ssAbsolute, ssPercent, ssAuto };

class TCellItem : public TPersistent {
public:
  static const rtl::PropertyTable<TCellItem>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TSizeStyle SizeStyle() const { return sizeStyle_; }
  void SetSizeStyle(TSizeStyle value);
  double Value() const { return value_; }
  void SetValue(double value);  // rtl::EConvertError (bad value) below 0
  // The extent in pixels given by the last layout.
  int Size() const { return size_; }
  void SetSize(int size) { size_ = size; }

  std::function<void()> OnChange;

private:
  TSizeStyle sizeStyle_ = ssPercent;
  double value_ = 0;
  int size_ = 0;
};

// The rows or the columns of a grid panel.
class TCellCollection : public ItemList<TCellItem> {
public:
  TCellCollection() : ItemList("Row or column") {}
};

class TControlItem : public TPersistent {
public:
  static const rtl::PropertyTable<TControlItem>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TControl* Control() const { return control_; }
  void SetControl(TControl* control);
  int Column() const { return column_; }
  void SetColumn(int value);
  int Row() const { return row_; }
  void SetRow(int value);
  int ColumnSpan() const { return columnSpan_; }
  void SetColumnSpan(int value);  // at least 1
  int RowSpan() const { return rowSpan_; }
  void SetRowSpan(int value);  // at least 1
  bool Covers(int column, int row) const {
    return column >= column_ && column < column_ + columnSpan_ && row >= row_ && row < row_ + rowSpan_;
  }

  std::function<void()> OnChange;

private:
  void Changed() {
    if (OnChange) OnChange();
  }
  TControl* control_ = nullptr;
  int column_ = -1;
  int row_ = -1;
  int columnSpan_ = 1;
  int rowSpan_ = 1;
};

// Which control sits in which cell.
class TControlCollection : public ItemList<TControlItem> {
public:
  TControlCollection() : ItemList("Control item") {}
  // The item of that control, or -1.
  int IndexOf(const TControl* control) const;
  // The item whose cells cover (column, row), or null.
  TControlItem* ControlItems(int column, int row) const;
};

}  // namespace vcl
