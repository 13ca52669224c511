/*
 * Keeps the fold state of a query header in the label's tag: toggling flips the tag and sets
 * caption and height to match, and the next paint reads the same tag to choose the frames.
 */
#include "velquor/widgets/header_expand.h"

#include "controls/brel_panel.h"
#include "vcl/controls/label.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

void ToggleQueryHeader(vcl::TLabel& expand, controls::TBrelPanel& head, int expandedHeight, int collapsedHeight) {
  const bool open = expand.Tag() == 0;
  expand.SetTag(open ? 1 : 0);
  expand.SetCaption(open ? "收起查询条件" : "展开查询条件");
  head.SetHeight(open ? expandedHeight : collapsedHeight);
  head.Invalidate();
}

void PaintQueryHeader(vcl::TLabel& expand, controls::TBrelPanel& head) {
  vcl::TCanvas* canvas = head.Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, expand.Tag() == 1, expand.BoundsRect(), head.ClientRect());
}

}  // namespace velquor
