#pragma once
// TFlowPanel: a panel that lays its children out one after another, in the order they were put on it,
// along rows or columns; with AutoWrap a child that would pass the far edge starts a new row (column).
// The children's own alignment is not used.

#include <cstdint>
#include <vector>

#include "vcl/controls/panel.h"

namespace vcl {

enum TFlowStyle : uint8_t {
  fsLeftRightTopBottom,
  fsRightLeftTopBottom,
  fsLeftRightBottomTop,
  fsRightLeftBottomTop,
  fsTopBottomLeftRight,
  fsBottomTopLeftRight,
  fsTopBottomRightLeft,
  fsBottomTopRightLeft,
};

class TFlowPanel : public TCustomPanel {
public:
  explicit TFlowPanel(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TFlowPanel>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TFlowStyle FlowStyle() const { return flowStyle_; }
  void SetFlowStyle(TFlowStyle value);
  bool AutoWrap() const { return autoWrap_; }
  void SetAutoWrap(bool value);

  // The child's place in the flow; -1 for a control that is not a child.
  int GetControlIndex(const TControl* control) const;
  // Moves the child to that place (clamped).
  void SetControlIndex(TControl* control, int index);

  void WndProc(TMessage& message) override;

protected:
  void AlignControls(TControl* control, TRect& rect) override;
  bool PlacesEveryChild() const override { return true; }

private:
  std::vector<TControl*> flow_;
  TFlowStyle flowStyle_ = fsLeftRightTopBottom;
  bool autoWrap_ = true;
};

}  // namespace vcl
