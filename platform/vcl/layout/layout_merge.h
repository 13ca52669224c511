#pragma once
// Merging a derived form's layout ("inherited MainForm: TMainForm") over its base form's layout, as the
// original streamed a derived form: the base's properties first, each one the derived layout sets again
// replaced where it stands, new ones after them; "inherited" children matched by name and merged the same
// way; new children appended, or placed at their "[n]" index. The result holds only plain objects.

#include <string>

#include "vcl/layout/layout_object.h"

namespace vcl {

// Merges derived into base (a complete layout). fileName names the derived layout in errors: an
// inherited object missing from the base, or a new object whose name the form already uses.
void MergeLayout(LayoutObject& base, const LayoutObject& derived, const std::string& fileName);

}  // namespace vcl
