#pragma once
// A control that paints itself has a canvas while it paints (null otherwise).

namespace vcl {

class TCanvas;

class TPaintTarget {
public:
  TCanvas* Canvas() const { return canvas_; }

protected:
  // Runs paint with canvas as the control's canvas.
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

}  // namespace vcl
