/*
 * Keeps the child controls in flow_, in the order they were added or moved to, and lays them out
 * one after another in rows or columns. Child changes, reordering and new settings each end in
 * Realign, and AlignControls computes the positions from flow_ and the flow style. It works with
 * distances along and across a row, so one loop serves all eight styles.
 */
#include "vcl/controls/flow_panel.h"

#include <algorithm>

namespace vcl {

TFlowPanel::TFlowPanel(TComponent* owner) : TCustomPanel(owner) {}

const TComponentClass& TFlowPanel::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TFlowPanel>("TFlowPanel", &TCustomPanel::StaticClass());
  return cls;
}

const rtl::PropertyTable<TFlowPanel>& TFlowPanel::StaticProperties() {
  static const rtl::PropertyTable<TFlowPanel> table = [] {
    rtl::PropertyTable<TFlowPanel> t("TFlowPanel", TCustomPanel::StaticProperties());
    t.AddEnum("FlowStyle",
              {"fsLeftRightTopBottom", "fsRightLeftTopBottom", "fsLeftRightBottomTop", "fsRightLeftBottomTop",
               "fsTopBottomLeftRight", "fsBottomTopLeftRight", "fsTopBottomRightLeft", "fsBottomTopRightLeft"},
              &TFlowPanel::FlowStyle, &TFlowPanel::SetFlowStyle)
        .AddBoolean("AutoWrap", &TFlowPanel::AutoWrap, &TFlowPanel::SetAutoWrap);
    return t;
  }();
  return table;
}

void TFlowPanel::SetFlowStyle(TFlowStyle value) {
  if (value == flowStyle_) return;
  flowStyle_ = value;
  Realign();
}

void TFlowPanel::SetAutoWrap(bool value) {
  if (value == autoWrap_) return;
  autoWrap_ = value;
  Realign();
}

int TFlowPanel::GetControlIndex(const TControl* control) const {
  auto it = std::find(flow_.begin(), flow_.end(), control);
  return it == flow_.end() ? -1 : static_cast<int>(it - flow_.begin());
}

void TFlowPanel::SetControlIndex(TControl* control, int index) {
  int current = GetControlIndex(control);
  if (current < 0) return;
  flow_.erase(flow_.begin() + current);
  // The limit is taken after the removal, so the index counts the remaining controls. Moving A to
  // 2 in A, B, C gives B, C, A, and a larger index does the same.
  index = std::clamp(index, 0, static_cast<int>(flow_.size()));
  flow_.insert(flow_.begin() + index, control);
  Realign();
}

void TFlowPanel::WndProc(TMessage& message) {
  // While the panel is being destroyed, the list and the layout are left alone.
  if (message.Msg == CM_CONTROLCHANGE && !ComponentState().Contains(csDestroying)) {
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    // Removing first serves both cases: a control that leaves is gone, and one reported twice is
    // not listed twice but moves to the end.
    flow_.erase(std::remove(flow_.begin(), flow_.end(), control), flow_.end());
    if (message.LParam) flow_.push_back(control);
    Realign();
  }
  TCustomPanel::WndProc(message);
}

namespace {

// A flow style taken apart: which axis the rows run along and from which edges the flow starts.
struct FlowAxes {
  bool horizontal;     // rows run left-right (else columns run top-bottom)
  bool alongReversed;  // the flow starts at the right (bottom) edge of a row (column)
  bool acrossReversed; // rows (columns) start at the bottom (right) edge
};

FlowAxes AxesOf(TFlowStyle style) {
  switch (style) {
    case fsLeftRightTopBottom: return {true, false, false};
    case fsRightLeftTopBottom: return {true, true, false};
    case fsLeftRightBottomTop: return {true, false, true};
    case fsRightLeftBottomTop: return {true, true, true};
    case fsTopBottomLeftRight: return {false, false, false};
    case fsBottomTopLeftRight: return {false, true, false};
    case fsTopBottomRightLeft: return {false, false, true};
    case fsBottomTopRightLeft: return {false, true, true};
  }
  // Reached only by a value outside the enumeration, which is laid out like fsLeftRightTopBottom.
  return {true, false, false};
}

// The start of an extent of `size` at `offset` from the near edge [lo, hi), or from the far edge.
int Place(int lo, int hi, int offset, int size, bool fromFar) { return fromFar ? hi - offset - size : lo + offset; }

}  // namespace

void TFlowPanel::AlignControls(TControl*, TRect& rect) {
  AdjustClientRect(rect);
  FlowAxes axes = AxesOf(flowStyle_);
  int alongLength = axes.horizontal ? rect.Width() : rect.Height();
  // The offset within the current row, the offset of that row, and the depth of its deepest
  // control so far.
  int along = 0, across = 0, lineDepth = 0;
  for (TControl* c : flow_) {
    // A hidden control takes no room but keeps its place in flow_ for when it is shown again.
    if (!c->Visible()) continue;
    const TMargins& m = c->Margins();
    bool useMargins = c->AlignWithMargins();
    int ml = useMargins ? m.Left() : 0, mt = useMargins ? m.Top() : 0;
    int width = c->Width() + (useMargins ? ml + m.Right() : 0);
    int height = c->Height() + (useMargins ? mt + m.Bottom() : 0);
    int size = axes.horizontal ? width : height, depth = axes.horizontal ? height : width;
    // In a row of 100, three controls of 40 put the third on a new row, since 80 + 40 is too much.
    // A control longer than the row stays at its start, because along > 0 prevents a break that
    // would leave an empty row.
    if (autoWrap_ && along > 0 && along + size > alongLength) {
      along = 0;
      across += lineDepth;
      lineDepth = 0;
    }
    int x, y;
    if (axes.horizontal) {
      // In a range from 0 to 100, offset 10 and width 30 give 10 from the left edge, or 60 from
      // the right one.
      x = Place(rect.Left, rect.Right, along, width, axes.alongReversed);
      y = Place(rect.Top, rect.Bottom, across, height, axes.acrossReversed);
    } else {
      y = Place(rect.Top, rect.Bottom, along, height, axes.alongReversed);
      x = Place(rect.Left, rect.Right, across, width, axes.acrossReversed);
    }
    // The slot includes the margins, so the control moves in by the left and top ones and keeps
    // its own size.
    c->PlaceByParent(x + ml, y + mt, c->Width(), c->Height());
    along += size;
    lineDepth = std::max(lineDepth, depth);
  }
}

}  // namespace vcl
