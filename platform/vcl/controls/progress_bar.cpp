/*
 * Keeps a position inside a range and paints it as a filled share of the client area. While a
 * layout is loading, range and position are stored unchecked because they may arrive in any order;
 * Loaded then puts the final values through the same checks. Paint takes the filled part from
 * BarRect, which works it out afresh from the current values.
 */
#include "vcl/controls/progress_bar.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/frame_3d.h"

namespace vcl {

TProgressBar::TProgressBar(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 150, 16); }

const TComponentClass& TProgressBar::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TProgressBar>("TProgressBar", &TCustomControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TProgressBar>& TProgressBar::StaticProperties() {
  static const rtl::PropertyTable<TProgressBar> table = [] {
    using P = TProgressBar;
    rtl::PropertyTable<P> t("TProgressBar", TWinControl::StaticProperties());
    t.AddInteger("Min", &P::Min, &P::SetMin)
        .AddInteger("Max", &P::Max, &P::SetMax)
        .AddInteger("Position", &P::Position, &P::SetPosition)
        .AddInteger("Step", &P::Step, &P::SetStep)
        .AddEnum("Orientation", {"pbHorizontal", "pbVertical"}, &P::Orientation, &P::SetOrientation)
        .AddBoolean("Smooth", &P::Smooth, &P::SetSmooth);
    return t;
  }();
  return table;
}

void TProgressBar::SetRange(int min, int max) {
  // A layout may set Min above the default Max before it sets Max.
  bool loading = ComponentState().Contains(csLoading);
  // Thrown before anything is stored, so a refused call leaves the old range. To move 0..100 to
  // 200..300 through the single setters, Max has to go first.
  if (max < min && !loading) throw EInvalidOperation(ClassName() + " property out of range");
  min_ = min;
  max_ = max;
  // Pulls the position into the new range: at 80, lowering Max to 50 makes it 50.
  if (!loading) SetPosition(position_);
  Invalidate();
}

void TProgressBar::Loaded() {
  // The inherited call comes first because it ends the loading state; until then SetRange would
  // skip its checks.
  TCustomControl::Loaded();
  SetRange(min_, max_);
}

void TProgressBar::SetPosition(int value) {
  // std::clamp needs ordered bounds, which the std::max guarantees.
  if (!ComponentState().Contains(csLoading)) value = std::clamp(value, min_, std::max(min_, max_));
  if (value == position_) return;
  position_ = value;
  Invalidate();
}

void TProgressBar::StepIt() {
  int next = position_ + step_;
  // With 0..100 and a step of 10, 90 goes to 100 and shows full; the next step gives 110 and
  // starts again at 0.
  SetPosition(next > max_ ? min_ : next);
}

void TProgressBar::SetOrientation(TProgressBarOrientation value) {
  if (value == orientation_) return;
  orientation_ = value;
  Invalidate();
}

TRect TProgressBar::BarRect() const {
  TRect inside = ClientRect().Inflate(-1, -1);
  // The difference of two ints may not fit an int, nor may the product with the width below, hence
  // long long.
  long long span = static_cast<long long>(max_) - min_;
  long long done = static_cast<long long>(position_) - min_;
  // An empty range would divide by zero below; it gives an empty bar instead.
  if (span <= 0 || inside.IsEmpty()) return {inside.Left, inside.Top, inside.Left, inside.Top};
  if (orientation_ == pbHorizontal) {
    // At the default 150 pixels the inside is 148 wide, so position 50 of 0..100 fills 148 * 50 /
    // 100 = 74.
    int width = static_cast<int>(inside.Width() * done / span);
    return {inside.Left, inside.Top, inside.Left + width, inside.Bottom};
  }
  int height = static_cast<int>(inside.Height() * done / span);
  // A vertical bar grows upwards from the bottom edge.
  return {inside.Left, inside.Bottom - height, inside.Right, inside.Bottom};
}

void TProgressBar::Paint() {
  TCanvas& canvas = *Canvas();
  TRect r = ClientRect();
  Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
  canvas.Brush().SetColor(clHighlight);
  canvas.FillRect(BarRect());
}

}  // namespace vcl
