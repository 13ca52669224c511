#pragma once
// ApplySkin restyles the check boxes, combo boxes and modal speed buttons a form owns with the colours and
// pictures of "SysSkin.ini".

#include "vcl/kernel/component.h"

namespace controls {

// Components are taken in order; an rtl::Exception ends the pass quietly, other exceptions propagate.
void ApplySkin(vcl::TComponent& form);

}  // namespace controls
