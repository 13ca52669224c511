/*
 * Gives each new parent item an empty child list to append to.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_ptqy_items.h"

namespace carravel {

TPtqydjxxItem::TPtqydjxxItem() : ptqyCbxxList_(rtl::MakeCom<TPtqycbxxItems>()) {}

TPtqycbxxItem::TPtqycbxxItem() : ptqyCbxzList_(rtl::MakeCom<TPtqycbxzItems>()) {}

}  // namespace carravel
