/*
 * Holds one set of framing settings and passes them on to the attached controls. A setter stores
 * its value and calls UpdateControls with a change code, which runs UpdateControlFrame for each
 * control. A control with ICustomFraming is only notified; others get the matching properties
 * written as text through the property tables. LockUpdates and UnlockUpdates hold the pushes back,
 * so that Assign causes a single full one.
 */
#include "controls/frame_controller.h"

#include <algorithm>

#include "controls/brel_old_prop_reader.h"
#include "controls/brel_reg_ini_file.h"
#include "controls/custom_framing.h"
#include "rtl/ascii_name.h"
#include "vcl/layout/color_property.h"
#include "vcl/kernel/component_reference.h"
#include "vcl/controls/control.h"

namespace controls {

namespace {

// Setting names by change code; code 0 pushes all of them in this order.
const std::vector<std::pair<int, const char*>>& Settings() {
  // Each name is looked up in the control's table and read from this controller's own, so it must
  // also stand in StaticProperties. ParentColor comes before Color, so that the colour is written
  // last when both are pushed.
  static const std::vector<std::pair<int, const char*>> settings{
      {4, "ParentColor"},       {1, "Color"},          {3, "DisabledColor"},  {2, "FocusColor"},
      {5, "FlatButtonColor"},   {6, "FlatButtons"},    {7, "FrameColor"},     {8, "FrameHotColor"},
      {9, "FrameHotTrack"},     {10, "FrameHotStyle"}, {11, "FrameSides"},    {12, "FrameStyle"},
      {13, "FrameVisible"},     {14, "FramingPreference"}};
  return settings;
}

// TFrameStyle is fsNone..fsFlatBold of TFrameStyleEx.
const std::vector<std::string>& FrameStyleSubrangeNames() {
  // The end of the range is exclusive, hence the + 1 that keeps fsFlatBold in.
  static const std::vector<std::string> names(FrameStyleNames().begin(), FrameStyleNames().begin() + fsFlatBold + 1);
  return names;
}

}  // namespace

TBrelFrameController::~TBrelFrameController() = default;

void TBrelFrameController::SetColor(vcl::TColor value) {
  if (value == color_) return;
  // Compared before color_ changes. With both at clWindow, a new colour is pushed under code 1 and
  // then, through SetFocusColor, under code 2.
  bool focusFollows = focusColor_ == color_;
  color_ = value;
  parentColor_ = false;
  UpdateControls(1);
  if (focusFollows) SetFocusColor(value);
}

void TBrelFrameController::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  UpdateControls(4);
  // Controls that leave their parent's colour need the controller's own one again.
  if (!value) UpdateControls(1);
}

void TBrelFrameController::SetFrameHotTrack(bool value) {
  if (value == frameHotTrack_) return;
  frameHotTrack_ = value;
  UpdateControls(9);
  if (!value) return;
  SetFrameVisible(true);
  // While a layout is being read the sides are left alone, so a value already read is not
  // overwritten.
  if (!ComponentState().Contains(vcl::csLoading)) SetFrameSides(AllSides);
}

void TBrelFrameController::SetRegIniFile(TBrelRegIniFile* value) {
  if (value == regIniFile_) return;
  // The old file's notification is withdrawn and the new one's requested, so that Notification can
  // clear the pointer when the file object is destroyed.
  if (regIniFile_) regIniFile_->RemoveFreeNotification(this);
  regIniFile_ = value;
  if (value) value->FreeNotification(this);
}

void TBrelFrameController::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TComponent::Notification(component, operation);
  if (operation == vcl::opRemove && component == regIniFile_) regIniFile_ = nullptr;
}

void TBrelFrameController::AddControl(vcl::TComponent* control) {
  // Null and controls already attached are ignored. The list holds plain pointers, so a control
  // has to be removed before it is destroyed.
  if (!control || std::find(controls_.begin(), controls_.end(), control) != controls_.end()) return;
  controls_.push_back(control);
  // Calls UpdateControlFrame directly, so a new control gets all settings even while updates are
  // locked.
  UpdateControlFrame(*control, 0);
}

void TBrelFrameController::RemoveControl(vcl::TComponent* control) { std::erase(controls_, control); }

void TBrelFrameController::UnlockUpdates() {
  // Locks nest: after two locks only the second unlock pushes. A surplus unlock sets the count
  // back to zero and pushes as well.
  if (--updateLock_ <= 0) {
    updateLock_ = 0;
    UpdateControls(0);
  }
}

void TBrelFrameController::UpdateControls(int changeCode) {
  if (updateLock_ > 0) return;
  // Goes through a copy, because a control that attaches or detaches during its update would
  // invalidate the iteration.
  for (vcl::TComponent* control : std::vector<vcl::TComponent*>(controls_)) UpdateControlFrame(*control, changeCode);
}

void TBrelFrameController::UpdateControlFrame(vcl::TComponent& control, int changeCode) {
  if (!dynamic_cast<vcl::TControl*>(&control)) return;
  // Such a control is not given the change code, so any change reaches it as the same call.
  if (auto* framing = dynamic_cast<ICustomFraming*>(&control)) {
    framing->FrameControllerChanged();
    return;
  }
  rtl::PropertyTarget target = control.Properties();
  for (const auto& [code, name] : Settings()) {
    if (changeCode != 0 && changeCode != code) continue;
    if (changeCode == 0 && code == 1 && parentColor_) continue;  // a parent colour wins over Color
    // Controls need not publish all the settings; those they lack are skipped.
    if (!target.Table().Find(name)) continue;
    target.SetText(name, Properties().GetText(name));
  }
}

void TBrelFrameController::CopySettings(const TBrelFrameController& source) {
  // Color goes before ParentColor and FocusColor, since SetColor clears the one and may move the
  // other.
  SetColor(source.color_);
  SetParentColor(source.parentColor_);
  SetFlatButtonColor(source.flatButtonColor_);
  SetFlatButtons(source.flatButtons_);
  SetDisabledColor(source.disabledColor_);
  SetFocusColor(source.focusColor_);
  SetFrameColor(source.frameColor_);
  SetFrameHotColor(source.frameHotColor_);
  // Turning hot tracking on makes the frame visible and can select all sides, so the source's
  // FrameSides and FrameVisible must be set afterwards.
  SetFrameHotTrack(source.frameHotTrack_);
  SetFrameHotStyle(source.frameHotStyle_);
  SetFrameSides(source.frameSides_);
  SetFrameStyle(source.frameStyle_);
  SetFrameVisible(source.frameVisible_);
  SetFramingPreference(source.framingPreference_);
  SetRegIniFile(source.regIniFile_);
}

void TBrelFrameController::Assign(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TBrelFrameController*>(&source);
  if (!other) {
    vcl::TComponent::Assign(source);
    return;
  }
  LockUpdates();
  try {
    CopySettings(*other);
  } catch (...) {
    // Without this unlock a failed copy would leave the count raised and block later updates.
    UnlockUpdates();
    throw;
  }
  UnlockUpdates();
}

void TBrelFrameController::Loaded() {
  vcl::TComponent::Loaded();
  UpdateControls(0);
}

bool TBrelFrameController::ReadLayoutProperty(std::string_view path, const vcl::LayoutValue& value) {
  if (rtl::SameAsciiName(path, "FrameFlat")) {
    bool flat = TBrelOldPropReader::ReadBoolean(value);
    // An old FrameFlat of true becomes hot tracking with fsStatus and a lowered hot style; false
    // only turns hot tracking off.
    SetFrameHotTrack(flat);
    if (flat) {
      SetFrameStyle(fsStatus);
      SetFrameHotStyle(fsLowered);
    }
    return true;
  }
  if (rtl::SameAsciiName(path, "FrameFocusStyle")) {
    // The cast relies on the name list being in the order of the enum.
    SetFrameHotStyle(static_cast<TFrameStyle>(TBrelOldPropReader::ReadIdent(value, FrameStyleSubrangeNames())));
    return true;
  }
  return TBrelOldPropReader::Discard(path, {"FrameFlatStyle"});
}

const vcl::TComponentClass& TBrelFrameController::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TBrelFrameController>("TBrelFrameController", &vcl::TComponent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TBrelFrameController>& TBrelFrameController::StaticProperties() {
  static const rtl::PropertyTable<TBrelFrameController> table = [] {
    using C = TBrelFrameController;
    // Starts from the component's own properties and adds the framing ones; the table is built
    // once, on first use.
    rtl::PropertyTable<C> t("TBrelFrameController", vcl::TComponent::StaticProperties());
    vcl::AddColorProperty(t, "Color", &C::Color, &C::SetColor);
    t.AddBoolean("ParentColor", &C::ParentColor, &C::SetParentColor);
    vcl::AddColorProperty(t, "FlatButtonColor", &C::FlatButtonColor, &C::SetFlatButtonColor);
    t.AddBoolean("FlatButtons", &C::FlatButtons, &C::SetFlatButtons);
    vcl::AddColorProperty(t, "DisabledColor", &C::DisabledColor, &C::SetDisabledColor);
    vcl::AddColorProperty(t, "FocusColor", &C::FocusColor, &C::SetFocusColor);
    vcl::AddColorProperty(t, "FrameColor", &C::FrameColor, &C::SetFrameColor);
    vcl::AddColorProperty(t, "FrameHotColor", &C::FrameHotColor, &C::SetFrameHotColor);
    t.AddBoolean("FrameHotTrack", &C::FrameHotTrack, &C::SetFrameHotTrack)
        .AddEnum("FrameHotStyle", FrameStyleSubrangeNames(), &C::FrameHotStyle, &C::SetFrameHotStyle)
        .AddSet("FrameSides", SideNames(), &C::FrameSides, &C::SetFrameSides)
        .AddEnum("FrameStyle", FrameStyleSubrangeNames(), &C::FrameStyle, &C::SetFrameStyle)
        .AddBoolean("FrameVisible", &C::FrameVisible, &C::SetFrameVisible)
        .AddEnum("FramingPreference", {"fpCustomFraming", "fpXPThemes"}, &C::FramingPreference,
                 &C::SetFramingPreference)
        .AddText(
            "RegIniFile", rtl::PropertyKind::Object, [](const C& c) { return vcl::ReferenceName(c.RegIniFile()); },
            [](C& c, std::string_view name) {
              // The layout stores the file object by name, which is resolved to a component here.
              c.SetRegIniFile(vcl::FindReference<TBrelRegIniFile>(c, name, "location component"));
            });
    return t;
  }();
  return table;
}

}  // namespace controls
