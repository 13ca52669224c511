/*
 * Registers the single class TQuilonEditEx with the registry passed in.
 */
#include "vcl/register_quilon_classes.h"

#include "vcl/quilon_edit_ex.h"

namespace vcl {

void RegisterQuilonClasses(rtl::ClassRegistry& registry) { registry.Register(TQuilonEditEx::StaticClass()); }

}  // namespace vcl
