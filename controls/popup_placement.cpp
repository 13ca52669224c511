/*
 * Works out the pop-up's rectangle in steps: the left edge, a possible move above the box, the
 * cuts at the top and bottom, and last the box's width.
 */
#include "controls/popup_placement.h"

#include <algorithm>

namespace controls {

vcl::TRect PlaceSearchPopup(const vcl::TRect& workArea, const vcl::TRect& box, int popupWidth, int popupHeight) {
  int left = box.Left;
  int top = box.Top;
  int width = std::min(popupWidth, workArea.Right - workArea.Left);
  int height = popupHeight;
  if (left + width > workArea.Right) left = workArea.Right - width;
  left = std::max(left, workArea.Left);
  const int boxHeight = box.Bottom - box.Top;
  // For a box 28 high at 900, a bottom at 1040 and a height of 274, the 112 below is less than the
  // 900 above, so the top becomes 626.
  if (top + height > workArea.Bottom && workArea.Bottom - top - boxHeight < top - workArea.Top) {
    top = box.Top - height;
  }
  // The height shrinks by what the top moves down, so the lower edge stays where it was.
  if (top < workArea.Top) {
    height -= workArea.Top - top;
    top = workArea.Top;
  }
  if (top + height > workArea.Bottom) height = workArea.Bottom - top;
  width = box.Right - box.Left;
  return {left, top, left + width, top + height};
}

}  // namespace controls
