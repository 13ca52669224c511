/*
 * Works on the controls, colour or progress object passed in and keeps nothing between calls.
 */
#include "velquor/core/view_layout.h"

#include "common/delay.h"
#include "host/progress_view_intf.h"
#include "vcl/controls/combo_box.h"
#include "vcl/graphics/text_layout.h"

namespace velquor {

void LayoutControlsInRow(const std::vector<vcl::TControl*>& controls, int startX, int gap) {
  int x = startX;
  for (vcl::TControl* control : controls) {
    // A hidden control uses up neither width nor gap: from 10 with gap 5, a control 80 wide, a
    // hidden one and another control get the lefts 10 and 95 for the visible two.
    if (!control->Visible()) continue;
    control->SetLeft(x);
    x += control->Width() + gap;
  }
}

void AdjustComboDropWidth(vcl::TCustomComboBox& box) {
  int width = 0;
  for (int i = 0; i < box.Items().Count(); ++i) {
    int itemWidth = vcl::MeasureText(box.Font(), box.Items()[i]).cx;
    if (itemWidth > width) width = itemWidth + 5;
  }
  if (box.DropDownCount() < box.Items().Count()) width += 20;
  if (box.Width() < width) {
    box.SetDroppedWidth(width);
    box.SetShowHint(true);
  } else {
    box.SetDroppedWidth(box.Width());
  }
}

uint32_t ColorToARGB(vcl::TColor color) {
  const auto rgb = static_cast<uint32_t>(color);
  // Red and blue change places while green stays: 0x00332211 becomes 0xFF112233.
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void AdvanceProgress(host::IProgressView* progress, int32_t step) {
  if (progress == nullptr) return;
  progress->SetPosition(progress->GetPosition() + step);
  int quitCode = 0;
  // Window handlers may run inside this call, so callers must be ready for re-entry.
  common::ProcessPendingMessages(quitCode);
}

}  // namespace velquor
