#pragma once
// What the fee query views' condition panels share: moving a label and its field into another pair's
// place, folding and unfolding the panel by its expand label, painting its frames, and the two parts of
// an insurance-type choice.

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

// Puts a label and its field where another pair stood.
void TakePlace(vcl::TControl& label, vcl::TControl& field, const vcl::TControl& placeLabel,
               const vcl::TControl& placeField);
// Folds the panel to 55 pixels ("展开查询条件", the label's tag cleared) or unfolds it to expandedHeight
// ("收起查询条件", the tag set).
void ToggleConditionPanel(vcl::TLabel& expand, controls::TBrelPanel& panel, int expandedHeight);
// The panel's frames around the expand label, unfolded while its tag is set.
void PaintConditionPanel(controls::TBrelPanel& panel, const vcl::TLabel& expand);
// An insurance-type choice "xzlxdm=sylxdm" as its two parts ("" for a missing part).
std::pair<std::string, std::string> InsuranceTypeParts(const std::string& entry);

}  // namespace velquor
