/*
 * Collects a panel's child controls, sorts them by their Left and passes them to
 * LayoutControlsInRow with the leftmost control's position as the start.
 */
#include "velquor/payment/label_row.h"

#include <algorithm>
#include <vector>

#include "vcl/controls/win_control.h"
#include "velquor/core/view_layout.h"

namespace velquor {

void LayOutLabelRow(vcl::TWinControl& panel) {
  std::vector<vcl::TControl*> controls;
  for (int i = 0; i < panel.ControlCount(); ++i) controls.push_back(panel.Controls(i));
  if (controls.empty()) return;
  // Stable, so controls with the same Left keep the panel's own order.
  std::stable_sort(controls.begin(), controls.end(),
                   [](vcl::TControl* a, vcl::TControl* b) { return a->Left() < b->Left(); });
  LayoutControlsInRow(controls, controls.front()->Left(), 0);
}

}  // namespace velquor
