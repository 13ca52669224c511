// The published properties of the string grid, as layout files set them.
#include "grid/adv_string_grid.h"
#include "vcl/graphics/color_text.h"

namespace grid {

namespace {
// Builds the table through which the grid's properties are read and written by name. Numbers,
// flags and the option set go through the grid's own getters and setters, so a loaded value takes
// the same path as one set in code. Colours go through AddColor, which is registered with the
// integer kind but converts to and from colour text on the way.
template <class C>
rtl::PropertyTable<C>& AddColor(rtl::PropertyTable<C>& table, std::string name, vcl::TColor (C::*get)() const,
                                void (C::*set)(vcl::TColor)) {
  return table.AddText(
      std::move(name), rtl::PropertyKind::Integer, [get](const C& c) { return vcl::ColorToString((c.*get)()); },
      [set](C& c, std::string_view text) { (c.*set)(vcl::StringToColor(text)); });
}
}  // namespace

const rtl::PropertyTable<TAdvStringGrid>& TAdvStringGrid::StaticProperties() {
  // Built once, on the first call; later calls return a reference to the same table.
  static const rtl::PropertyTable<TAdvStringGrid> table = [] {
    using C = TAdvStringGrid;
    // The table of TWinControl is handed in as the parent, so only the grid's own properties are
    // added here.
    rtl::PropertyTable<C> t("TAdvStringGrid", vcl::TWinControl::StaticProperties());
    // The option names must stand in the order of TGridOption, because the set travels as raw
    // bits: goTabs is ninth in both. An option inserted in only one list would shift the meaning
    // of those after it.
    t.AddInteger("ColCount", &C::ColCount, &C::SetColCount)
        .AddInteger("RowCount", &C::RowCount, &C::SetRowCount)
        .AddInteger("FixedCols", &C::FixedCols, &C::SetFixedCols)
        .AddInteger("FixedRows", &C::FixedRows, &C::SetFixedRows)
        .AddInteger("DefaultColWidth", &C::DefaultColWidth, &C::SetDefaultColWidth)
        .AddInteger("DefaultRowHeight", &C::DefaultRowHeight, &C::SetDefaultRowHeight)
        .AddSet(
            "Options",
            {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect", "goRowSizing",
             "goColSizing", "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking",
             "goDrawFocusSelected"},
            [](const C& c) { return c.Options().Bits(); },
            [](C& c, uint32_t bits) { c.SetOptions(TGridOptions::FromBits(bits)); })
        .AddBoolean("EditOnFirstClick", &C::EditOnFirstClick, &C::SetEditOnFirstClick)
        .AddBoolean("ShowSelection", &C::ShowSelection, &C::SetShowSelection);
    AddColor(t, "SelectionColor", &C::SelectionColor, &C::SetSelectionColor);
    AddColor(t, "SelectionTextColor", &C::SelectionTextColor, &C::SetSelectionTextColor);
    AddColor(t, "FixedColor", &C::FixedColor, &C::SetFixedColor);
    AddColor(t, "GridLineColor", &C::GridLineColor, &C::SetGridLineColor);
    AddColor(t, "FixedGridLineColor", &C::FixedGridLineColor, &C::SetFixedGridLineColor);
    return t;
  }();
  return table;
}

}  // namespace grid
