#pragma once
// TScrollBar: a stand-alone scroll bar. Position stays within Min..Max. A click on an arrow moves it by
// SmallChange, a click on the track beside the thumb by LargeChange; WM_HSCROLL / WM_VSCROLL codes do the
// same from a message. Each move asks OnScroll (which may change the new position), then sets Position;
// OnChange follows every change of Position.

#include <functional>

#include "vcl/controls/custom_control.h"
#include "vcl/controls/scroll_kind.h"

namespace vcl {

// A scroll range or page that does not fit (Max < Min, PageSize beyond the range).
class EScrollBar : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// scrollPos starts as the new position; a handler may change it.
using TScrollEvent = std::function<void(TObject* sender, TScrollCode scrollCode, int& scrollPos)>;

class TScrollBar : public TCustomControl {
public:
  explicit TScrollBar(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TScrollBar>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  TScrollBarKind Kind() const { return kind_; }
  // Turning the bar swaps its width and height.
  void SetKind(TScrollBarKind value);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int value) { SetParams(position_, value, max_); }
  void SetMax(int value) { SetParams(position_, min_, value); }
  void SetPosition(int value) { SetParams(value, min_, max_); }
  // All three at once; EScrollBar when max < min or max < PageSize (outside loading, where the values
  // are checked when it ends); the position is kept within min..max.
  void SetParams(int position, int min, int max);
  int PageSize() const { return pageSize_; }
  void SetPageSize(int value);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int value) { smallChange_ = value; }
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int value) { largeChange_ = value; }

  // Moves as a scroll bar of the platform does for code (scPosition and scTrack take position).
  void DoScroll(TScrollCode code, int position = 0);

  // The arrows, the track between them and the thumb, in client coordinates.
  TRect LowArrowRect() const;
  TRect HighArrowRect() const;
  TRect ThumbRect() const;

  void Loaded() override;
  void WndProc(TMessage& message) override;

  TScrollEvent OnScroll;
  TNotifyEvent OnChange;

protected:
  virtual void Scroll(TScrollCode code, int& scrollPos);
  virtual void Change();
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Paint() override;

private:
  bool Horizontal() const { return kind_ == sbHorizontal; }
  int Thickness() const { return Horizontal() ? Height() : Width(); }
  // The track between the arrows, along the bar.
  TRect TrackRect() const;

  TScrollBarKind kind_ = sbHorizontal;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int pageSize_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
};

}  // namespace vcl
