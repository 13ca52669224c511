/*
 * Flips the given state, applies its height and caption, and returns it; the caller must keep the
 * result for the next call.
 */
#include "velquor/wage/wage_header_fold.h"

#include "vcl/controls/label.h"
#include "vcl/controls/win_control.h"

namespace velquor {

bool ToggleWageHeader(vcl::TWinControl& panel, vcl::TLabel& expandLabel, bool expanded, WageHeaderHeights heights) {
  const bool now = !expanded;
  panel.SetHeight(now ? heights.expanded : heights.collapsed);
  expandLabel.SetCaption(now ? "收起查询条件" : "展开查询条件");
  panel.Invalidate();
  return now;
}

}  // namespace velquor
