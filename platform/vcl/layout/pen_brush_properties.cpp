/*
 * Builds the tables that map property names of pens and brushes to their getters and setters. Each
 * is a function-local static, filled by a lambda on the first call and shared by later ones.
 */
#include "vcl/layout/pen_brush_properties.h"

#include "vcl/layout/color_property.h"

namespace vcl {

const rtl::PropertyTable<TPen>& PenProperties() {
  static const rtl::PropertyTable<TPen> table = [] {
    rtl::PropertyTable<TPen> t("TPen");
    AddColorProperty(t, "Color", &TPen::Color, &TPen::SetColor)
        .AddEnum("Style", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"},
                 &TPen::Style, &TPen::SetStyle)
        .AddInteger("Width", &TPen::Width, &TPen::SetWidth);
    return t;
  }();
  return table;
}

// The returned reference stays valid until the program's statics are destroyed.
const rtl::PropertyTable<TBrush>& BrushProperties() {
  static const rtl::PropertyTable<TBrush> table = [] {
    rtl::PropertyTable<TBrush> t("TBrush");
    AddColorProperty(t, "Color", &TBrush::Color, &TBrush::SetColor)
        .AddEnum("Style", {"bsSolid", "bsClear"}, &TBrush::Style, &TBrush::SetStyle);
    return t;
  }();
  return table;
}

}  // namespace vcl
