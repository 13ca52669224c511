/*
 * Maps the two alignment enums to DrawText bits, where the default cases cover the left and top
 * values, and to name lists that are built on first use and returned by reference.
 */
#include "vcl/controls/alignment.h"

#include "vcl/graphics/draw_text.h"

namespace vcl {

unsigned AlignmentFlags(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

unsigned VerticalAlignmentFlags(TVerticalAlignment alignment) {
  switch (alignment) {
    case taAlignBottom: return DT_BOTTOM;
    // In Windows, DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE, which is
    // not added here.
    case taVerticalCenter: return DT_VCENTER;
    default: return DT_TOP;
  }
}

const std::vector<std::string>& AlignmentNames() {
  static const std::vector<std::string> names{"taLeftJustify", "taRightJustify", "taCenter"};
  return names;
}

const std::vector<std::string>& VerticalAlignmentNames() {
  static const std::vector<std::string> names{"taAlignTop", "taAlignBottom", "taVerticalCenter"};
  return names;
}

}  // namespace vcl
