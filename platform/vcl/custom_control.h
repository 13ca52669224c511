#pragma once
// Controls that paint themselves: TCustomControl (windowed) and TGraphicControl (windowless, drawn on
// its parent's surface), each with a canvas while it paints; TPaintBox hands painting to OnPaint.
// Whoever renders a form calls PaintOn with a canvas whose origin is the control's top-left corner.

#include "vcl/control.h"
#include "vcl/win_control.h"

namespace vcl {

class TCanvas;

// Makes canvas the painting target of a control for the duration of one Paint.
class TPaintTarget {
public:
  TCanvas* Canvas() const { return canvas_; }

protected:
  template <class Paint>
  void PaintWith(TCanvas& canvas, Paint paint) {
    TCanvas* saved = canvas_;
    canvas_ = &canvas;
    try {
      paint();
    } catch (...) {
      canvas_ = saved;
      throw;
    }
    canvas_ = saved;
  }

private:
  TCanvas* canvas_ = nullptr;
};

class TCustomControl : public TWinControl, public TPaintTarget {
public:
  explicit TCustomControl(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void PaintOn(TCanvas& canvas);

protected:
  virtual void Paint() {}
};

class TGraphicControl : public TControl, public TPaintTarget {
public:
  using TControl::TControl;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void PaintOn(TCanvas& canvas);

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
