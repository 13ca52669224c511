#pragma once
// Docking a control into a dock site (TWinControl::DockSite): what travels with CM_DOCKCLIENT.

#include "vcl/controls/control.h"
#include "vcl/graphics/geometry.h"

namespace vcl {

struct TDragDockObject {
  TControl* Control = nullptr;
  // Where the control would go, in screen coordinates.
  TRect DockRect;
  TAlign DropAlign = alNone;
};

// Docking into a control that is not a dock site.
class EDockError : public EInvalidOperation {
public:
  using EInvalidOperation::EInvalidOperation;
};

}  // namespace vcl
