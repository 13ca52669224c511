#pragma once
// Finding a component of a form as a test names it: "Button1" anywhere below the form, or a path
// "Panel1.Button1" (Button1 anywhere below Panel1), each step below the one before, through the controls
// each control holds and the components each component owns (a frame's own components). Names ignore
// ASCII case. A name that more than one component holds at a step must be made plain by a longer path.
// A step "fbzl_*[退费申请书]" is the component whose name begins "fbzl_" and which carries the caption
// "退费申请书" itself or on a control below it: rows made at run time have names nobody can know.

#include <string_view>

#include "vcl/kernel/component.h"

namespace vcl::driver {

// EDriverError when a step names nothing, or more than one component.
TComponent& FindByPath(TComponent& root, std::string_view path);

}  // namespace vcl::driver
