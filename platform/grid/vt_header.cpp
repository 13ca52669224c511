/*
 * Grows the header's column list and looks columns up by checked index, handing out references to
 * objects the header owns.
 */
#include "grid/vt_header.h"

#include "rtl/number_text.h"

namespace grid {

TVirtualTreeColumn& TVTHeader::AddColumn() {
  columns_.push_back(std::make_unique<TVirtualTreeColumn>());
  // Each column is its own heap object, so this reference stays valid while the vector grows,
  // until ClearColumns.
  return *columns_.back();
}

TVirtualTreeColumn& TVTHeader::Column(int index) {
  return const_cast<TVirtualTreeColumn&>(static_cast<const TVTHeader&>(*this).Column(index));
}

const TVirtualTreeColumn& TVTHeader::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) {
    throw rtl::EOutOfRange("Column " + rtl::IntToStr(index) + " is outside the header");
  }
  return *columns_[index];
}

}  // namespace grid
