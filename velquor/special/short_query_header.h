#pragma once
// The collapsible query header of the special-payer views with one row of criteria: 126 pixels
// ("收起查询条件") or 55 ("展开查询条件"), its frame drawn by the house helper.

namespace vcl {
class TLabel;
}
namespace controls {
class TBrelPanel;
}

namespace velquor {

void ToggleShortQueryHeader(controls::TBrelPanel& header, vcl::TLabel& toggle);
void PaintShortQueryHeader(controls::TBrelPanel& header, vcl::TLabel& toggle);

}  // namespace velquor
