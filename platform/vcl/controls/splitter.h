#pragma once
// TSplitter: a bar between an aligned control and the rest of its parent. Dragging it with the left
// button resizes the control it stands beside (the one it touches on the side of its own alignment),
// which then keeps at least MinSize and leaves the rest of the parent at least MinSize. With AutoSnap a
// drag down to MinSize closes the control (size 0). With ResizeStyle rsUpdate the control follows the
// mouse; otherwise it takes its new size when the button is released. OnMoved follows every resize.

#include <cstdint>

#include "vcl/controls/custom_control.h"

namespace vcl {

enum TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };

class TSplitter : public TGraphicControl {
public:
  explicit TSplitter(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TSplitter>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  int MinSize() const { return minSize_; }
  void SetMinSize(int value);  // at least 1
  bool AutoSnap() const { return autoSnap_; }
  void SetAutoSnap(bool value) { autoSnap_ = value; }
  TResizeStyle ResizeStyle() const { return resizeStyle_; }
  void SetResizeStyle(TResizeStyle value) { resizeStyle_ = value; }
  bool Beveled() const { return beveled_; }
  void SetBeveled(bool value);

  // The control that a drag resizes: the visible, enabled sibling touching the splitter on the side of
  // its alignment; null when there is none or the splitter is not aligned to a side.
  TControl* FindControl() const;

  TNotifyEvent OnMoved;

protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;

private:
  bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
  // The size the control takes for the mouse at (x, y), kept within MinSize and the room there is.
  int SplitSize(int x, int y) const;
  // The largest size the control can take, leaving MinSize for the rest of the parent.
  int MaxControlSize() const;
  void ResizeControl(int size);

  int minSize_ = 30;
  bool autoSnap_ = true;
  TResizeStyle resizeStyle_ = rsPattern;
  bool beveled_ = false;
  TControl* sizing_ = nullptr;  // the control being resized while the button is down
  TPoint downPos_{};
  int maxSize_ = 0;
  int newSize_ = 0;
};

}  // namespace vcl
