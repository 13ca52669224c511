#pragma once
// TBrelFrameController: framing settings shared by the controls attached to it. Each setting is pushed to
// every attached control that publishes a property of the same name, by change code (0: all of them).

#include <vector>

#include "controls/frame_drawing.h"
#include "vcl/kernel/component.h"

namespace controls {

class TBrelRegIniFile;

enum TFramingPreference : uint8_t { fpCustomFraming, fpXPThemes };

class TBrelFrameController : public vcl::TComponent {
public:
  using vcl::TComponent::TComponent;
  ~TBrelFrameController() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TBrelFrameController>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  vcl::TColor Color() const { return color_; }
  // FocusColor moves along while it equals Color; ParentColor is cleared.
  virtual void SetColor(vcl::TColor value);
  bool ParentColor() const { return parentColor_; }
  virtual void SetParentColor(bool value);
  vcl::TColor FlatButtonColor() const { return flatButtonColor_; }
  virtual void SetFlatButtonColor(vcl::TColor value) { Change(flatButtonColor_, value, 5); }
  bool FlatButtons() const { return flatButtons_; }
  virtual void SetFlatButtons(bool value) { Change(flatButtons_, value, 6); }
  vcl::TColor DisabledColor() const { return disabledColor_; }
  virtual void SetDisabledColor(vcl::TColor value) { Change(disabledColor_, value, 3); }
  vcl::TColor FocusColor() const { return focusColor_; }
  virtual void SetFocusColor(vcl::TColor value) { Change(focusColor_, value, 2); }
  vcl::TColor FrameColor() const { return frameColor_; }
  virtual void SetFrameColor(vcl::TColor value) { Change(frameColor_, value, 7); }
  vcl::TColor FrameHotColor() const { return frameHotColor_; }
  virtual void SetFrameHotColor(vcl::TColor value) { Change(frameHotColor_, value, 8); }
  bool FrameHotTrack() const { return frameHotTrack_; }
  // Hot tracking needs a visible frame, on all sides unless a layout is being read.
  virtual void SetFrameHotTrack(bool value);
  TFrameStyle FrameHotStyle() const { return frameHotStyle_; }
  virtual void SetFrameHotStyle(TFrameStyle value) { Change(frameHotStyle_, value, 10); }
  TSides FrameSides() const { return frameSides_; }
  virtual void SetFrameSides(TSides value) { Change(frameSides_, value, 11); }
  TFrameStyle FrameStyle() const { return frameStyle_; }
  virtual void SetFrameStyle(TFrameStyle value) { Change(frameStyle_, value, 12); }
  bool FrameVisible() const { return frameVisible_; }
  virtual void SetFrameVisible(bool value) { Change(frameVisible_, value, 13); }
  TFramingPreference FramingPreference() const { return framingPreference_; }
  virtual void SetFramingPreference(TFramingPreference value) { Change(framingPreference_, value, 14); }
  TBrelRegIniFile* RegIniFile() const { return regIniFile_; }
  virtual void SetRegIniFile(TBrelRegIniFile* value);

  void AddControl(vcl::TComponent* control);
  void RemoveControl(vcl::TComponent* control);
  void LockUpdates() { ++updateLock_; }
  // The last unlock pushes every setting.
  void UnlockUpdates();
  // Pushes the settings of a change code (0: all) to every attached control, unless updates are locked.
  virtual void UpdateControls(int changeCode);

  // Copies every setting of another controller, pushed once at the end.
  void Assign(const vcl::TPersistent& source) override;
  void Loaded() override;
  // The obsolete FrameFlat, FrameFocusStyle and FrameFlatStyle of older layouts.
  bool ReadLayoutProperty(std::string_view path, const vcl::LayoutValue& value) override;

protected:
  virtual void UpdateControlFrame(vcl::TComponent& control, int changeCode);
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
  template <class T>
  void Change(T& field, T value, int code) {
    if (field == value) return;
    field = value;
    UpdateControls(code);
  }
  void CopySettings(const TBrelFrameController& source);

  vcl::TColor color_ = vcl::clWindow;
  bool parentColor_ = false;
  vcl::TColor flatButtonColor_ = vcl::clBtnFace;
  bool flatButtons_ = true;
  vcl::TColor disabledColor_ = vcl::clBtnFace;
  vcl::TColor focusColor_ = vcl::clWindow;
  vcl::TColor frameColor_ = vcl::clBtnShadow;
  vcl::TColor frameHotColor_ = vcl::clBtnShadow;
  bool frameHotTrack_ = false;
  TFrameStyle frameHotStyle_ = fsFlatBold;
  TSides frameSides_ = AllSides;
  TFrameStyle frameStyle_ = fsFlat;
  bool frameVisible_ = false;
  TFramingPreference framingPreference_ = fpXPThemes;
  TBrelRegIniFile* regIniFile_ = nullptr;
  std::vector<vcl::TComponent*> controls_;
  int updateLock_ = 0;
};

}  // namespace controls
