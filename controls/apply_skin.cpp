/*
 * Walks the form's components once and gives check boxes, two kinds of combo box and modal speed
 * buttons their skin, picking the rules by runtime type. Colours come from the skin settings by
 * key or are fixed here. Loading check box pictures and some button settings catch their own
 * failures, so the pass goes on; an rtl::Exception from elsewhere ends it, and the controls not
 * yet reached keep their look.
 */
#include "controls/apply_skin.h"

#include <exception>

#include "controls/form_skin.h"
#include "controls/skin_settings.h"
#include "rtl/exception.h"
#include "vcl/controls/modal_speed_button.h"
#include "vcl/controls/quillon_check_box.h"
#include "vcl/controls/quillon_combo_box.h"

namespace controls {
namespace {

constexpr vcl::TColor kWhite = 0xFFFFFF;

void SkinCheckBox(vcl::TQuillonCheckBox& box) {
  using Box = vcl::TQuillonCheckBox;
  box.SetColour(Box::MouseInBorderColor, 0x60DFFB);
  box.SetColour(Box::FocusBorderColor, kWhite);
  box.SetColour(Box::UnFocusBorderColor, kWhite);
  box.SetColour(Box::DisabledColor, 0xB4B4B4);
  try {
    // The icon space is set only when a picture was loaded; if the first load raises, the second
    // is not tried.
    if (LoadSkinPicture(box.Glyph(), "gclcheckBoxNormalImg")) box.SetIconSpace(1);
    if (LoadSkinPicture(box.CheckedGlyph(), "gclcheckBoxCheckImg")) box.SetIconSpace(1);
  } catch (const std::exception&) {
    // A picture that does not load leaves the box as designed.
  }
}

// Only the disabled colour and two border colours follow the skin; the other colours set here are
// white under every skin.
void SkinComboBox(vcl::TQuillonComboBox& box) {
  using Box = vcl::TQuillonComboBox;
  box.SetColor(vcl::clWhite);
  box.SetColour(Box::DisableColor, ReadSkinColor("gclXpCmbDisableColor"));
  box.SetColour(Box::OutBackGroudColor, vcl::clWhite);
  box.SetColour(Box::SelectButtonColor, vcl::clWhite);
  box.SetColour(Box::SelectBorderColor, ReadSkinColor("gclXpCmbSelectBorderColor"));
  box.SetColour(Box::UnSelectButtonColor, kWhite);
  box.SetColour(Box::UnSelectBorderColor, ReadSkinColor("gclXpCmbUnSelectBorderColor"));
}

// The five white colours: the button in every state, the corners outside the frame and the frame of a
// disabled box (the Ex's own disabled colours are kept for stored forms); the arrow keeps its colour.
constexpr vcl::TQuillonComboBox::ColorSlot kWhiteComboExSlots[] = {
    vcl::TQuillonComboBox::OutBackGroudColor, vcl::TQuillonComboBox::SelectButtonColor,
    vcl::TQuillonComboBox::UnSelectButtonColor, vcl::TQuillonComboBox::FocusButtonColor,
    vcl::TQuillonComboBox::DisableColor};

void SkinComboBoxEx(vcl::TQuillonComboBoxEx& box) {
  using Box = vcl::TQuillonComboBox;
  box.SetFlat(true);
  box.SetColor(vcl::clWhite);
  box.SetColour(Box::DisabledBackGroundColor, ReadSkinColor("gclXpCmbDisableBackGroundColor"));
  // The plain box puts this key's colour in DisableColor. Here it goes to DisabledColor, and
  // DisableColor is one of the slots whitened below.
  box.SetColour(Box::DisabledColor, ReadSkinColor("gclXpCmbDisableColor"));
  box.SetColour(Box::FocusBorderColor, ReadSkinColor("gclXpCmbFocusBorderColor"));
  box.SetColour(Box::SelectBorderColor, ReadSkinColor("gclXpCmbSelectBorderColor"));
  box.SetColour(Box::UnSelectBorderColor, ReadSkinColor("gclXpCmbUnSelectBorderColor"));
  // None of these slots is set above, so the loop overrides no skin colour.
  for (Box::ColorSlot slot : kWhiteComboExSlots) box.SetColour(slot, kWhite);
}

// The skin keys that differ between a normal and a cancel button; SkinButton picks one set and
// hands the keys over exactly as spelt.
struct ButtonKeys {
  const char* color;
  const char* down;
  const char* hotTrack;
  const char* shadow;
};
constexpr ButtonKeys kNormalKeys{"gclMButtonColor", "gclMButtonColorWhenDown", "gclMButtonHotTrackColor",
                                 "gclMButtonShadowColor"};
constexpr ButtonKeys kCancelKeys{"gclMbuttonCancelColor", "gclMButtonCancelColorWhenDown",
                                 "gclMButtonCancelHotTrackColor", "gclMButtonCancelShadowColor"};

void SkinButton(vcl::TModalSpeedButton& button) {
  // Buttons of other kinds are left wholly as designed, including their font, tab stop and flat
  // look.
  if (button.ButtonKind() != vcl::mbkNormal && button.ButtonKind() != vcl::mbkCancel) return;
  const ButtonKeys& keys = button.ButtonKind() == vcl::mbkNormal ? kNormalKeys : kCancelKeys;
  button.SetColor(ReadSkinColor(keys.color));
  button.SetColorWhenDown(ReadSkinColor(keys.down));
  button.SetHotTrackColor(ReadSkinColor(keys.hotTrack));
  button.SetShadowColor(ReadSkinColor(keys.shadow));
  // Both kinds end with the normal down colour.
  button.SetColorWhenDown(ReadSkinColor("gclMButtonColorWhenDown"));
  // From here on the colours use the normal keys for cancel buttons too, so a cancel button
  // differs only in its face, hot-track and shadow colours.
  button.SetLightColor(ReadSkinColor("gclMButtonColor"));
  // A failure in this block skips the rest of the block, but the tab stop, style, font colour and
  // flat look below are still applied.
  try {
    button.SetDisableFontColor(ReadSkinColor("gclMButtonDisableFontColor"));
    button.SetHasBorder(false);
    button.SetBorderFocusColor(ReadSkinColor("gclMButtonHotTrackColor"));
  } catch (const std::exception&) {
  }
  button.SetTabStop(true);
  button.SetStyle(vcl::mbsNormal);
  button.Font().SetColor(ReadSkinColor("gclMButtonFontColor"));
  button.SetFlat(true);
}

// Each match returns at once, so a component gets at most one set of rules; one that matches no
// type is left alone.
void SkinComponent(vcl::TComponent& component) {
  if (auto* box = dynamic_cast<vcl::TQuillonCheckBox*>(&component)) return SkinCheckBox(*box);
  // The extended box has rules of its own, so the plain rules take only the plain class.
  if (auto* box = dynamic_cast<vcl::TQuillonComboBoxEx*>(&component)) return SkinComboBoxEx(*box);
  if (auto* box = dynamic_cast<vcl::TQuillonComboBox*>(&component)) return SkinComboBox(*box);
  if (auto* button = dynamic_cast<vcl::TModalSpeedButton*>(&component)) SkinButton(*button);
}

}  // namespace

// Controls done before a failure keep their new look. Only rtl::Exception is stopped here; an
// exception of another type goes on to the caller.
void ApplySkin(vcl::TComponent& form) {
  try {
    // A form's component list holds what it owns, whatever the visual parent, so owned controls
    // inside panels are reached without recursion.
    for (int i = 0; i < form.ComponentCount(); ++i) SkinComponent(*form.Components(i));
  } catch (const rtl::Exception&) {
    // A failing control ends the pass; the form still shows.
  }
}

}  // namespace controls
