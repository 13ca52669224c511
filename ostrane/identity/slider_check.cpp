/*
 * Tracks one drag of the knob from Press through Move to Release. Move alone can pass the check,
 * on reaching the right end; Release only undoes an unfinished drag. ShowPicture changes picture
 * and passed_ together, so they always agree.
 */
#include "ostrane/identity/slider_check.h"

#include <algorithm>

#include "ostrane/identity/identity_pictures.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"

namespace ostrane {

namespace {

constexpr char kPrompt[] = "请按住滑块，拖动到最右边";
constexpr vcl::TColor kPromptColour = 3355443;

// The rail must be at least as wide as the knob, or the clamp in Move gets a negative upper bound.
int RightEnd(const TSliderParts& parts) { return parts.rail.Width() - parts.knob.Width(); }

}  // namespace

void TSliderCheck::ShowPicture(const TSliderParts& parts, bool passed) {
  vcl::TBitmap knob;
  DrawSliderKnob(knob, passed);
  parts.picture.Picture().Assign(knob);
  passed_ = passed;
}

void TSliderCheck::Reset(const TSliderParts& parts) {
  dragging_ = false;
  parts.green.SetWidth(0);
  ShowPicture(parts, false);
  parts.knob.SetLeft(0);
  parts.text.SetCaption(kPrompt);
  parts.text.Font().SetColor(kPromptColour);
}

void TSliderCheck::Press(int screenX, int x) {
  dragging_ = true;
  // The screen x of the knob's left edge at rest. With rail 300 and knob 40, pressing at screen
  // 500, x 10 gives 490; moving to 620 puts the knob at 130 and the green width at 170. Moving to
  // 800 clamps to 260, green reaches 300 and the check passes.
  offset_ = screenX - x;
}

void TSliderCheck::Move(const TSliderParts& parts, int screenX) {
  if (!dragging_ || parts.knob.Left() >= RightEnd(parts)) return;
  const int left = std::clamp(screenX - offset_, 0, RightEnd(parts));
  parts.knob.SetLeft(left);
  parts.green.SetWidth(left + parts.knob.Width());
  if (parts.green.Width() < parts.rail.Width()) return;
  dragging_ = false;
  ShowPicture(parts, true);
  parts.text.SetCaption("验证通过");
  parts.text.Font().SetColor(vcl::clWhite);
}

void TSliderCheck::Release(const TSliderParts& parts) {
  dragging_ = false;
  // A knob at the end stays there, so letting go after passing keeps the result.
  if (parts.knob.Left() >= RightEnd(parts)) return;
  parts.knob.SetLeft(0);
  parts.green.SetWidth(0);
}

}  // namespace ostrane
