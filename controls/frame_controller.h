#pragma once
// TBrelFrameController: framing settings shared by the controls attached to it. Each setting is pushed to
// every attached control that publishes a property of the same name.

#include <vector>

#include "controls/frame_drawing.h"
#include "vcl/component.h"

namespace controls {

class TBrelFrameController : public vcl::TComponent {
public:
  using vcl::TComponent::TComponent;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TBrelFrameController>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  vcl::TColor Color() const { return color_; }
  void SetColor(vcl::TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  vcl::TColor FrameColor() const { return frameColor_; }
  void SetFrameColor(vcl::TColor value) { Change(frameColor_, value, 7); }
  TSides FrameSides() const { return frameSides_; }
  void SetFrameSides(TSides value) { Change(frameSides_, value, 11); }
  TFrameStyle FrameStyle() const { return frameStyle_; }
  void SetFrameStyle(TFrameStyle value) { Change(frameStyle_, value, 12); }
  bool FrameVisible() const { return frameVisible_; }
  void SetFrameVisible(bool value) { Change(frameVisible_, value, 13); }

  void AddControl(vcl::TComponent* control);
  void RemoveControl(vcl::TComponent* control);
  void LockUpdates() { ++updateLock_; }
  void UnlockUpdates();
  // Pushes the settings of a change code (0: all) to every attached control.
  void UpdateControls(int changeCode);

private:
  template <class T>
  void Change(T& field, T value, int code) {
    if (field == value) return;
    field = value;
    UpdateControls(code);
  }
  void UpdateControlFrame(vcl::TComponent& control, int changeCode);

  vcl::TColor color_ = vcl::clWindow;
  bool parentColor_ = false;
  vcl::TColor frameColor_ = vcl::clBtnShadow;
  TSides frameSides_ = AllSides;
  TFrameStyle frameStyle_ = fsFlat;
  bool frameVisible_ = false;
  std::vector<vcl::TComponent*> controls_;
  int updateLock_ = 0;
};

}  // namespace controls
