#pragma once
// Controls that paint themselves: TCustomControl (windowed) and TGraphicControl (windowless, drawn on
// its parent's surface), each with a canvas while it paints; TPaintBox hands painting to OnPaint.
// A form is rendered with PaintTo, which paints every visible control in place.

#include "vcl/controls/control.h"
#include "vcl/graphics/paint_target.h"
#include "vcl/controls/win_control.h"

namespace vcl {

class TCustomControl : public TWinControl, public TPaintTarget {
public:
  explicit TCustomControl(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void PaintControl(TCanvas& canvas) override;

protected:
  virtual void Paint() {}
};

class TGraphicControl : public TControl, public TPaintTarget {
public:
  using TControl::TControl;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void PaintControl(TCanvas& canvas) override;

protected:
  virtual void Paint() {}
};

class TPaintBox : public TGraphicControl {
public:
  explicit TPaintBox(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  TEventSlot FindEvent(std::string_view name) override;

  TNotifyEvent OnPaint;

protected:
  void Paint() override;
};

}  // namespace vcl
