/*
 * Switches a header panel between two fixed heights and paints its frame; the panel's height is
 * the only state, so toggling and painting read it back instead of keeping a flag.
 */
#include "velquor/special/short_query_header.h"

#include "controls/brel_panel.h"
#include "vcl/controls/label.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

namespace {

constexpr int kCollapsedHeight = 55;
constexpr int kExpandedHeight = 126;

}  // namespace

void ToggleShortQueryHeader(controls::TBrelPanel& header, vcl::TLabel& toggle) {
  // Any height other than 126 counts as collapsed, so a header at 80 expands first.
  const bool expand = header.Height() != kExpandedHeight;
  header.SetHeight(expand ? kExpandedHeight : kCollapsedHeight);
  toggle.SetCaption(expand ? "收起查询条件" : "展开查询条件");
  header.Invalidate();
}

void PaintShortQueryHeader(controls::TBrelPanel& header, vcl::TLabel& toggle) {
  if (vcl::TCanvas* canvas = header.Canvas()) {
    DrawHeaderFrame(*canvas, header.Height() == kExpandedHeight, toggle.BoundsRect(), header.ClientRect());
  }
}

}  // namespace velquor
