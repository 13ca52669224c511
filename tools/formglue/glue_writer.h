#pragma once
// The two headers generated for a layout "Name.lay":
//   forms/Name_members.h  struct forms::NameMembers, a member pointer for each component (forward
//                         declarations only, for the form's header);
//   forms/Name_bind.h     template forms::BindName(form), which binds each member to its component and
//                         each handler the layout names to the form's method of that name (for the form's
//                         source: it includes the components' headers).
// A form derives from NameMembers and calls BindName(*this) in its constructor; a handler the form lacks
// fails the compile, and so does a member its code uses that the layout does not create.

#include <string>

#include "tools/formglue/component_classes.h"
#include "tools/formglue/layout_glue.h"

namespace formglue {

std::string MembersHeaderName(const LayoutGlue& glue);  // "forms/Name_members.h"
std::string BinderHeaderName(const LayoutGlue& glue);   // "forms/Name_bind.h"

// Raise std::runtime_error naming the layout's file and line for a member of a class the table lacks.
std::string MembersHeaderText(const LayoutGlue& glue, const ComponentClasses& classes, const std::string& fileName);
std::string BinderHeaderText(const LayoutGlue& glue, const ComponentClasses& classes, const std::string& fileName);

}  // namespace formglue
