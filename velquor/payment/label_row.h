#pragma once
// A line of labels (fixed captions between amounts) laid out again after an amount changed its width.

namespace vcl {
class TWinControl;
}

namespace velquor {

// The panel's controls side by side from the leftmost one's place, in their left-to-right order.
void LayOutLabelRow(vcl::TWinControl& panel);

}  // namespace velquor
