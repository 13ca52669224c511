/*
 * Turns a menu code into its prefixed repository key and finds classes by it.
 */
#include "velquor/core/view_registry.h"

namespace velquor {

std::string ViewId(const std::string& menuCode) { return kViewIdPrefix + menuCode; }

const rtl::ClassRef* FindViewClass(const std::string& menuCode) { return common::FindViewClass(ViewId(menuCode)); }

}  // namespace velquor
