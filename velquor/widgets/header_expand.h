#pragma once
// The query header of the list views: its label folds the conditions away and back ("展开查询条件" /
// "收起查询条件", tag 1 while they show) and the header's frames follow.

namespace vcl {
class TLabel;
}
namespace controls {
class TBrelPanel;
}

namespace velquor {

// The header's height with the conditions folded away: the expand label's row only.
inline constexpr int kQueryHeaderCollapsedHeight = 55;

void ToggleQueryHeader(vcl::TLabel& expand, controls::TBrelPanel& head, int expandedHeight, int collapsedHeight);
void PaintQueryHeader(vcl::TLabel& expand, controls::TBrelPanel& head);

}  // namespace velquor
