/*
 * Lays out, folds and paints a condition panel and prepares its field texts; the expand label's
 * tag carries the folded state from ToggleConditionPanel to PaintConditionPanel.
 */
#include "velquor/widgets/condition_header.h"

#include "controls/brel_panel.h"
#include "rtl/date_time_format.h"
#include "vcl/controls/label.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

void TakePlace(vcl::TControl& label, vcl::TControl& field, const vcl::TControl& placeLabel,
               const vcl::TControl& placeField) {
  label.SetBounds(placeLabel.Left(), placeLabel.Top(), placeLabel.Width(), placeLabel.Height());
  field.SetBounds(placeField.Left(), placeField.Top(), placeField.Width(), placeField.Height());
}

// Tag 0 means folded: a call then sets tag 1 and expandedHeight, and the next call goes back to
// tag 0 and a height of 55.
void ToggleConditionPanel(vcl::TLabel& expand, controls::TBrelPanel& panel, int expandedHeight) {
  const bool unfold = expand.Tag() == 0;
  expand.SetTag(unfold ? 1 : 0);
  expand.SetCaption(unfold ? "收起查询条件" : "展开查询条件");
  panel.SetHeight(unfold ? expandedHeight : kFoldedConditionPanelHeight);
  panel.Invalidate();
}

void PaintConditionPanel(controls::TBrelPanel& panel, const vcl::TLabel& expand) {
  vcl::TCanvas* canvas = panel.Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, expand.Tag() == 1, expand.BoundsRect(), panel.ClientRect());
}

std::string ConditionMonthText(double date) { return rtl::FormatDateTime("yyyy-mm", date); }

// Only the first '=' splits, so "a=b=c" gives "a" and "b=c". Without one, substr up to npos takes
// the whole entry and the second part is "".
std::pair<std::string, std::string> InsuranceTypeParts(const std::string& entry) {
  const size_t equals = entry.find('=');
  return {entry.substr(0, equals), equals == std::string::npos ? "" : entry.substr(equals + 1)};
}

}  // namespace velquor
