#include "controls/frame_controller.h"

#include <algorithm>

#include "vcl/color_property.h"
#include "vcl/control.h"

namespace controls {

namespace {

// Setting names by change code; code 0 pushes all of them in this order.
const std::vector<std::pair<int, const char*>>& Settings() {
  static const std::vector<std::pair<int, const char*>> settings{
      {4, "ParentColor"}, {1, "Color"},      {7, "FrameColor"},   {11, "FrameSides"},
      {12, "FrameStyle"}, {13, "FrameVisible"}};
  return settings;
}

}  // namespace

void TBrelFrameController::SetColor(vcl::TColor value) {
  if (value == color_) return;
  color_ = value;
  parentColor_ = false;
  UpdateControls(1);
}

void TBrelFrameController::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  UpdateControls(4);
  if (!value) UpdateControls(1);
}

void TBrelFrameController::AddControl(vcl::TComponent* control) {
  if (!control || std::find(controls_.begin(), controls_.end(), control) != controls_.end()) return;
  controls_.push_back(control);
  UpdateControlFrame(*control, 0);
}

void TBrelFrameController::RemoveControl(vcl::TComponent* control) { std::erase(controls_, control); }

void TBrelFrameController::UnlockUpdates() {
  if (--updateLock_ <= 0) {
    updateLock_ = 0;
    UpdateControls(0);
  }
}

void TBrelFrameController::UpdateControls(int changeCode) {
  if (updateLock_ > 0) return;
  for (vcl::TComponent* control : std::vector<vcl::TComponent*>(controls_)) UpdateControlFrame(*control, changeCode);
}

void TBrelFrameController::UpdateControlFrame(vcl::TComponent& control, int changeCode) {
  if (!dynamic_cast<vcl::TControl*>(&control)) return;
  rtl::PropertyTarget target = control.Properties();
  for (const auto& [code, name] : Settings()) {
    if (changeCode != 0 && changeCode != code) continue;
    if (changeCode == 0 && code == 1 && parentColor_) continue;  // a parent colour wins over Color
    if (!target.Table().Find(name)) continue;
    target.SetText(name, Properties().GetText(name));
  }
}

const vcl::TComponentClass& TBrelFrameController::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TBrelFrameController>("TBrelFrameController", &vcl::TComponent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TBrelFrameController>& TBrelFrameController::StaticProperties() {
  static const rtl::PropertyTable<TBrelFrameController> table = [] {
    using C = TBrelFrameController;
    rtl::PropertyTable<C> t("TBrelFrameController", vcl::TComponent::StaticProperties());
    vcl::AddColorProperty(t, "Color", &C::Color, &C::SetColor);
    t.AddBoolean("ParentColor", &C::ParentColor, &C::SetParentColor);
    vcl::AddColorProperty(t, "FrameColor", &C::FrameColor, &C::SetFrameColor);
    t.AddSet("FrameSides", SideNames(), &C::FrameSides, &C::SetFrameSides)
        .AddEnum("FrameStyle", FrameStyleNames(), &C::FrameStyle, &C::SetFrameStyle)
        .AddBoolean("FrameVisible", &C::FrameVisible, &C::SetFrameVisible);
    return t;
  }();
  return table;
}

}  // namespace controls
