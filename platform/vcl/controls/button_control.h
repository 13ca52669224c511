#pragma once
// TButtonControl: what push buttons, check boxes and radio buttons share. The user acts on one by
// releasing the left mouse button over it after pressing it there, or by pressing and releasing Space
// while it has the focus (a double click counts as a second click); each such action is one UserClick.
// The framework's own click of a released mouse button is not used, so no click is counted twice.

#include "vcl/controls/alignment.h"
#include "vcl/controls/win_control.h"

namespace vcl {

class TCanvas;

class TButtonControl : public TWinControl {
public:
  explicit TButtonControl(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TButtonControl>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);

protected:
  // The user pressed and released the control; the base runs Click.
  virtual void UserClick() { Click(); }
  // Held down by the mouse or Space.
  bool Pressed() const { return mousePressed_ || spacePressed_; }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;

  // A square mark of side markSize at the left (or, with taLeftJustify, the right) of the control,
  // vertically centred, with the caption beside it; paintMark draws the mark in the rectangle given.
  template <class PaintMark>
  void PaintMarked(TCanvas& canvas, TAlignment alignment, int markSize, PaintMark paintMark) {
    TRect mark = MarkRect(alignment, markSize);
    paintMark(mark);
    PaintCaptionBeside(canvas, alignment, mark);
  }

private:
  TRect MarkRect(TAlignment alignment, int markSize) const;
  void PaintCaptionBeside(TCanvas& canvas, TAlignment alignment, const TRect& mark);
  void PaintCaptionFocus(TCanvas& canvas, const TRect& text, unsigned flags);

  bool mousePressed_ = false;
  bool spacePressed_ = false;
  bool wordWrap_ = false;
};

}  // namespace vcl
