#pragma once
// DrawHeaderFrame: the rounded frames of a view's condition panel. The button row (centred on the expand
// label "收起查询条件/展开查询条件") always has one; while the panel is expanded the query conditions below
// it have a second, both in colour 15262947. A collapsed panel's single frame is drawn in 16024898.

#include "vcl/graphics/geometry.h"

namespace vcl {
class TCanvas;
}

namespace velquor {

inline constexpr int kHeaderFrameColor = 15262947;
inline constexpr int kCollapsedHeaderFrameColor = 16024898;

// The frames' rectangles: the first around the buttons, the second (expanded only) around the conditions.
struct HeaderFrames {
  vcl::TRect buttons;
  vcl::TRect conditions;
  bool hasConditions = false;
};
HeaderFrames HeaderFrameRects(bool expanded, const vcl::TRect& expandLabel, const vcl::TRect& panel);

void DrawHeaderFrame(vcl::TCanvas& canvas, bool expanded, const vcl::TRect& expandLabel, const vcl::TRect& panel);

}  // namespace velquor
