/*
 * Gives a new record its empty child list, and copies a submission without its result fields
 * cljgDm_ and sbyy_.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_dwgl_items.h"

namespace carravel {

TDwwgljcxxItem::TDwwgljcxxItem() : dwCbxxList_(rtl::MakeCom<TDwwglcbxxItems>()) {}

rtl::ComPtr<common::IDwgltjItem> TDwgltjItem::Clone() {
  auto copy = rtl::MakeCom<TDwgltjItem>();
  copy->cbuuid_ = cbuuid_;
  copy->zgswjgDm_ = zgswjgDm_;
  copy->zgswksDm_ = zgswksDm_;
  return copy;
}

}  // namespace carravel
