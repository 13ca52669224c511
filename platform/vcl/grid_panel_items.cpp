/*
 * Keeps a grid's row or column sizes and its control placements in two collections that own their
 * items. Item setters ignore a value equal to the current one; otherwise they store it and then
 * notify. Add connects an item's OnChange to the collection's Changed, so edits to an item and
 * changes to the list reach the same place. Lookups by index throw when out of range, while
 * searches report a miss through their return value.
 */
#include "vcl/grid_panel_items.h"

#include <algorithm>
#include <string>

#include "vcl/control.h"

namespace vcl {

namespace {

// With three items, indexes 0 to 2 pass. The sign is tested before the cast to size_t, which would
// turn -1 into a huge number. The text in what opens the error message.
template <class Item>
Item& ItemAt(const std::vector<std::unique_ptr<Item, Freer>>& items, int index, const char* what) {
  if (index < 0 || index >= static_cast<int>(items.size())) {
    throw rtl::EOutOfRange(std::string(what) + " index out of bounds (" + std::to_string(index) + ")");
  }
  return *items[static_cast<size_t>(index)];
}

template <class Item>
void EraseAt(std::vector<std::unique_ptr<Item, Freer>>& items, int index, const char* what) {
  // Called for its range check alone: erasing at a bad index would be undefined behaviour.
  ItemAt(items, index, what);
  items.erase(items.begin() + index);
}

}  // namespace

const rtl::PropertyTable<TCellItem>& TCellItem::StaticProperties() {
  // Built once, on first use, and chained to the table of TPersistent.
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
  // Written as a negated comparison so that NaN, for which value >= 0 is false, is refused too.
  // Throwing before the assignment leaves the old value in place.
  if (!(value >= 0)) throw rtl::EConvertError("A row or column size cannot be negative");
  if (value == value_) return;
  value_ = value;
  if (OnChange) OnChange();
}

TCellItem& TCellCollection::Items(int index) const { return ItemAt(items_, index, "Row or column"); }

TCellItem& TCellCollection::Add() {
  items_.emplace_back(vcl::Create<TCellItem>());
  // The item keeps a pointer to this collection, so the collection must stay at the same address
  // while the item can still notify. The item is already in the list when Changed runs.
  items_.back()->OnChange = [this] { Changed(); };
  Changed();
  return *items_.back();
}

// A bad index throws before anything is removed or notified.
void TCellCollection::Delete(int index) {
  EraseAt(items_, index, "Row or column");
  Changed();
}

void TCellCollection::Clear() {
  items_.clear();
  Changed();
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
  // Clamped before the comparison, so setting 0 on a span of 1 counts as no change and notifies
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

TControlItem& TControlCollection::Items(int index) const { return ItemAt(items_, index, "Control item"); }

TControlItem& TControlCollection::Add() {
  items_.emplace_back(vcl::Create<TControlItem>());
  items_.back()->OnChange = [this] { Changed(); };
  Changed();
  return *items_.back();
}

void TControlCollection::Delete(int index) {
  EraseAt(items_, index, "Control item");
  Changed();
}

// Notifies once for the whole list, even if it was already empty.
void TControlCollection::Clear() {
  items_.clear();
  Changed();
}

// Returns the first match, or -1. A null control finds the first item that has no control.
int TControlCollection::IndexOf(const TControl* control) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->Control() == control) return static_cast<int>(i);
  }
  return -1;
}

// If several items cover the cell, the earliest in the list wins; an uncovered cell gives null.
TControlItem* TControlCollection::ControlItems(int column, int row) const {
  for (const auto& item : items_) {
    if (item->Covers(column, row)) return item.get();
  }
  return nullptr;
}

}  // namespace vcl
