/*
 * Publishes the sizes of grid rows and columns and the places of controls as named properties, and
 * looks control items up by control or by cell. The setters here ignore an unchanged value, store
 * a new one and only then call OnChange, so a handler that lays out again reads the new state.
 * ItemList::Add points that OnChange at the list, so a listener on the list hears of edits to its
 * items.
 */
#include "vcl/controls/grid_panel_items.h"

#include <algorithm>
#include <string>

#include "vcl/controls/control.h"

namespace vcl {

const rtl::PropertyTable<TCellItem>& TCellItem::StaticProperties() {
  static const rtl::PropertyTable<TCellItem> table = [] {
    rtl::PropertyTable<TCellItem> t("TCellItem", TPersistent::StaticProperties());
    t.AddEnum("SizeStyle", {"ssAbsolute", "ssPercent", "ssAuto"}, &TCellItem::SizeStyle, &TCellItem::SetSizeStyle)
        .AddFloat("Value", &TCellItem::Value, &TCellItem::SetValue);
    return t;
  }();
  return table;
}

void TCellItem::SetSizeStyle(TSizeStyle value) {
  if (value == sizeStyle_) return;
  sizeStyle_ = value;
  if (OnChange) OnChange();
}

void TCellItem::SetValue(double value) {
  // Written as a negated test so that NaN is refused too: comparing NaN with 0 gives false. Zero
  // passes.
  if (!(value >= 0)) throw rtl::EConvertError("A row or column size cannot be negative");
  if (value == value_) return;
  value_ = value;
  if (OnChange) OnChange();
}

const rtl::PropertyTable<TControlItem>& TControlItem::StaticProperties() {
  static const rtl::PropertyTable<TControlItem> table = [] {
    using I = TControlItem;
    rtl::PropertyTable<I> t("TControlItem", TPersistent::StaticProperties());
    t.AddInteger("Column", &I::Column, &I::SetColumn)
        .AddInteger("Row", &I::Row, &I::SetRow)
        .AddInteger("ColumnSpan", &I::ColumnSpan, &I::SetColumnSpan)
        .AddInteger("RowSpan", &I::RowSpan, &I::SetRowSpan);
    return t;
  }();
  return table;
}

void TControlItem::SetControl(TControl* control) {
  if (control == control_) return;
  control_ = control;
  Changed();
}

void TControlItem::SetColumn(int value) {
  if (value == column_) return;
  column_ = value;
  Changed();
}

void TControlItem::SetRow(int value) {
  if (value == row_) return;
  row_ = value;
  Changed();
}

void TControlItem::SetColumnSpan(int value) {
  // Clamped before the comparison: 0 or -3 on an item that spans one column becomes 1 and notifies
  // nobody.
  value = std::max(1, value);
  if (value == columnSpan_) return;
  columnSpan_ = value;
  Changed();
}

void TControlItem::SetRowSpan(int value) {
  value = std::max(1, value);
  if (value == rowSpan_) return;
  rowSpan_ = value;
  Changed();
}

int TControlCollection::IndexOf(const TControl* control) const {
  for (int i = 0; i < Count(); ++i) {
    if (Items(i).Control() == control) return i;
  }
  return -1;
}

TControlItem* TControlCollection::ControlItems(int column, int row) const {
  for (int i = 0; i < Count(); ++i) {
    // Where spans overlap, the earlier item in the list wins. An item at column 1 with a span of 2
    // covers columns 1 and 2, not 3.
    if (Items(i).Covers(column, row)) return &Items(i);
  }
  return nullptr;
}

}  // namespace vcl
