#pragma once
// TProgressBar: a bar filled in proportion to Position within Min..Max. StepIt advances by Step and
// starts again from Min once it passes Max; Position and StepBy stay within the range.

#include <cstdint>

#include "vcl/controls/custom_control.h"

namespace vcl {

enum TProgressBarOrientation : uint8_t { pbHorizontal, pbVertical };

class TProgressBar : public TCustomControl {
public:
  explicit TProgressBar(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TProgressBar>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  int Min() const { return min_; }
  int Max() const { return max_; }
  // EInvalidOperation when max < min (outside loading, where the pair is checked when it ends).
  void SetMin(int value) { SetRange(value, max_); }
  void SetMax(int value) { SetRange(min_, value); }
  void SetRange(int min, int max);
  int Position() const { return position_; }
  void SetPosition(int value);  // kept within Min..Max
  int Step() const { return step_; }
  void SetStep(int value) { step_ = value; }
  void StepIt();
  void StepBy(int delta) { SetPosition(position_ + delta); }
  TProgressBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TProgressBarOrientation value);
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool value) { smooth_ = value; }

  // The filled part of the client area.
  TRect BarRect() const;

  void Loaded() override;

protected:
  void Paint() override;

private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int step_ = 10;
  TProgressBarOrientation orientation_ = pbHorizontal;
  bool smooth_ = false;
};

}  // namespace vcl
