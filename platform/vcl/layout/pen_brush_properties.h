#pragma once
// The published properties of TPen and TBrush, reached from a shape as "Pen.Color", "Brush.Style" ...

#include "rtl/property_table.h"
#include "vcl/graphics/brush.h"
#include "vcl/graphics/pen.h"

namespace vcl {

const rtl::PropertyTable<TPen>& PenProperties();
const rtl::PropertyTable<TBrush>& BrushProperties();

}  // namespace vcl
