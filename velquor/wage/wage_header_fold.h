#pragma once
// The fold of the wage views' condition panel: the expand label switches the panel between its two
// heights and its own caption between "收起查询条件" and "展开查询条件"; the panel paints its frames anew.

namespace vcl {
class TLabel;
class TWinControl;
}  // namespace vcl

namespace velquor {

struct WageHeaderHeights {
  int expanded = 130;
  int collapsed = 50;
};
// The heights of the person and type views' condition panel.
inline constexpr WageHeaderHeights kWageHeaderHeights{130, 50};

// Folds or unfolds the panel; the new state.
bool ToggleWageHeader(vcl::TWinControl& panel, vcl::TLabel& expandLabel, bool expanded, WageHeaderHeights heights);

}  // namespace velquor
