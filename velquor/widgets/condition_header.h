#pragma once
// What the query views' condition panels share: their heights, moving a label and its field into another
// pair's place, folding and unfolding the panel by its expand label, painting its frames, the text of a
// month field, and the two parts of an insurance-type choice.

#include <string>
#include <utility>

namespace vcl {
class TControl;
class TLabel;
}  // namespace vcl
namespace controls {
class TBrelPanel;
}

namespace velquor {

// The height of a folded condition panel.
inline constexpr int kFoldedConditionPanelHeight = 55;
// The heights of the payable and the arrived fee views' unfolded condition panels, with three rows of
// fields or with two.
inline constexpr int kFeeConditionsThreeRowHeight = 195;
inline constexpr int kFeeConditionsTwoRowHeight = 165;

// Puts a label and its field where another pair stood.
void TakePlace(vcl::TControl& label, vcl::TControl& field, const vcl::TControl& placeLabel,
               const vcl::TControl& placeField);
// Folds the panel to kFoldedConditionPanelHeight ("展开查询条件", the label's tag cleared) or unfolds it
// to expandedHeight ("收起查询条件", the tag set).
void ToggleConditionPanel(vcl::TLabel& expand, controls::TBrelPanel& panel, int expandedHeight);
// The panel's frames around the expand label, unfolded while its tag is set.
void PaintConditionPanel(controls::TBrelPanel& panel, const vcl::TLabel& expand);
// A date as the month fields of the conditions show it ("yyyy-mm").
std::string ConditionMonthText(double date);
// An insurance-type choice "xzlxdm=sylxdm" as its two parts ("" for a missing part).
std::pair<std::string, std::string> InsuranceTypeParts(const std::string& entry);

}  // namespace velquor
