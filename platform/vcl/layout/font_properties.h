#pragma once
// The published properties of TFont, reached from a control as "Font.Name", "Font.Style" ...

#include "rtl/property_table.h"
#include "vcl/graphics/font.h"

namespace vcl {

const rtl::PropertyTable<TFont>& FontProperties();

}  // namespace vcl
