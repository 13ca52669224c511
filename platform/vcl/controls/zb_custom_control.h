#pragma once
// TZbCustomControl: the Quillon package's base of self-painted controls. It turns the pointer entering and
// leaving into the overridable MouseEnter and MouseLeave, whose defaults raise OnMouseEnter and
// OnMouseLeave.

#include "vcl/controls/custom_control.h"

namespace vcl {

class TZbCustomControl : public TCustomControl {
public:
  explicit TZbCustomControl(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void WndProc(TMessage& message) override;

protected:
  virtual void MouseEnter();
  virtual void MouseLeave();
};

}  // namespace vcl
