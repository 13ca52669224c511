/*
 * Keeps the button's state and turns changes of its look into repaints. Most setters store a value
 * and call Redraw; skins and colour presets load several stored colours at once through
 * LoadColors. skinIndex_ tells which skin the colours come from and drops to -1 on a colour
 * change, while ownSkin_ remembers the chosen skin so that SetEnabled can go back to it. Window
 * messages arrive in WndProc, where mouse and focus changes end in the same hover handling.
 */
#include "controls/nuv_speed_button.h"

#include "controls/nuv_public.h"
#include "vcl/controls/button.h"
#include "vcl/controls/form.h"
#include "vcl/controls/win_control.h"

namespace controls {

namespace {

constexpr int kSkinCount = 17;

// The built-in skins: stored colours only. Skins below 9 are the blue family (6 its disabled look), the
// others the grey family (16 its disabled look).
struct TSkin {
  TColorPreset preset;
  vcl::TColor fontColor;
};

// Styles 1 to 7 repeat over the skins while the font colour splits at 9: skin 8 gives style 2 with
// white text, skin 9 style 3 with dark text. index must not be negative; ApplySkin returns before
// calling this with such a value.
TSkin SkinOf(int index) {
  auto style = static_cast<TModalColorStyle>(index % 7 + 1);
  return {ColorPresetOf(style), index < 9 ? vcl::TColor(0xFFFFFF) : vcl::TColor(0x333333)};
}

}  // namespace

TNuvSpeedButton::TNuvSpeedButton(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  SetControlStyle(ControlStyle().Exclude(vcl::csAcceptsControls));
  SetBounds(0, 0, 60, 32);
  SetParentColor(false);
  SetColor(0xF48542);
  SetParentFont(false);
  ApplyNuvFont(Font());
  SetTabStop(true);
  // GlyphNew() and GlyphArrow() hand out the pictures themselves, so a change inside one passes no
  // setter of the button and needs this event to bring the repaint.
  glyphNew_.OnChange = [this](vcl::TObject*) { Redraw(); };
  glyphArrow_.OnChange = [this](vcl::TObject*) { Redraw(); };
}

const vcl::TComponentClass& TNuvSpeedButton::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TNuvSpeedButton>("TNuvSpeedButton", &vcl::TCustomControl::StaticClass());
  return cls;
}

vcl::TEventSlot TNuvSpeedButton::FindEvent(std::string_view name) {
  vcl::TEventSlot slot = vcl::FindEventSlot(name, {{"OnMouseExit", &OnMouseExit}});
  return std::holds_alternative<std::monostate>(slot) ? vcl::TCustomControl::FindEvent(name) : slot;
}

void TNuvSpeedButton::Redraw() { Invalidate(); }

void TNuvSpeedButton::SetButtonSize(TNuvSpeedButtonSize size) {
  size_ = size;
  if (size != bsCustom) SetWidth(ButtonSizeWidth(size));
  Redraw();
}

void TNuvSpeedButton::SetBounds(int left, int top, int width, int height) {
  vcl::TCustomControl::SetBounds(left, top, width, height);
  // A width other than the three fixed ones makes the size custom: 100 does, 88 does not.
  if (size_ != bsCustom && Width() != 60 && Width() != 88 && Width() != 144) size_ = bsCustom;
}

void TNuvSpeedButton::SetStyle(TNuvSpeedButtonStyle style) {
  style_ = style;
  if (style == bsModern) alignment_ = vcl::taCenter;
  Redraw();
}

void TNuvSpeedButton::SetGlyph(const vcl::Surface& glyph) {
  glyph_ = glyph;
  // Cells are square, so a 64 by 16 strip gives 4; a strip without height gives 0 instead of
  // dividing by zero.
  numGlyphs_ = glyph.Height() == 0 ? 0 : glyph.Width() / glyph.Height();
  Redraw();
}

void TNuvSpeedButton::SetTransparent(bool value) { StoreColor(transparent_, value); }

void TNuvSpeedButton::SetDown(bool value) {
  // Runs on a change only, so setting the same value again leaves the group alone; group 0 means
  // no group.
  if (value != down_ && groupIndex_ != 0) ReleaseOthersOfGroup();
  Store(down_, value);
}

void TNuvSpeedButton::ReleaseOthersOfGroup() {
  if (!Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TNuvSpeedButton*>(Parent()->Controls(i));
    if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
      // Written directly, because SetDown would make the sibling release its group in turn.
      other->down_ = false;
      other->Redraw();
    }
  }
}

void TNuvSpeedButton::SetColorStyle(TModalColorStyle style) {
  colorStyle_ = style;
  if (style != lcsCustom) {
    TColorPreset preset = ColorPresetOf(style);
    LoadColors(preset);
    flat_ = preset.flat;
    style_ = preset.style;
  }
  Redraw();
}

void TNuvSpeedButton::LoadColors(const TColorPreset& preset) {
  // Loading colours is no user change of a colour: the skin stays.
  skinLoading_ = true;
  SetColor(preset.color);
  skinLoading_ = false;
  // Assigned directly, as the setters would reset skinIndex_ through StoreColor.
  lightColor_ = preset.light;
  hotTrackColor_ = preset.hotTrack;
  colorWhenDown_ = preset.whenDown;
  shadowColor_ = preset.shadow;
}

void TNuvSpeedButton::SetSkinIndex(int index) {
  // Indexes wrap at 17, so 20 selects skin 3; a negative one means no skin.
  ownSkin_ = index < 0 ? -1 : index % kSkinCount;
  ApplySkin(ownSkin_);
}

void TNuvSpeedButton::ApplySkin(int index) {
  skinIndex_ = index;
  // Without a skin the colours loaded before stay as they are.
  if (index < 0) return;
  TSkin skin = SkinOf(index);
  LoadColors(skin.preset);
  Font().SetColor(skin.fontColor);
  hasBorder_ = true;
  borderFocusColor_ = 0xEEC477;
  style_ = bsNormal;
  Redraw();
}

void TNuvSpeedButton::SetEnabled(bool enabled) {
  vcl::TCustomControl::SetEnabled(enabled);
  // Skin 3 shows as 6 while disabled and skin 12 as 16; ownSkin_ keeps the 3 or 12 for enabling
  // again, while SkinIndex() reports the one shown.
  if (ownSkin_ >= 0) ApplySkin(enabled ? ownSkin_ : ownSkin_ < 9 ? 6 : 16);
  Redraw();
}

void TNuvSpeedButton::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case vcl::CM_MOUSEENTER:
    case vcl::CM_MOUSELEAVE: HandleMouseEnterLeave(message.Msg == vcl::CM_MOUSEENTER); return;
    case vcl::CM_DIALOGCHAR: HandleDialogChar(message); return;
    case vcl::CM_DIALOGKEY:
      if (vcl::TakesDialogKey(*this, static_cast<uint16_t>(message.WParam), default_, cancel_)) {
        Click();
        message.Result = 1;
        return;
      }
      break;
    case vcl::CM_COLORCHANGED:
      // A colour set from outside ends the skin; the flag exempts the SetColor call inside
      // LoadColors.
      if (!skinLoading_) skinIndex_ = -1;
      break;
    case vcl::CM_TEXTCHANGED: Redraw(); break;
    default: break;
  }
  vcl::TCustomControl::WndProc(message);
}

void TNuvSpeedButton::HandleMouseEnterLeave(bool entering) {
  if (!Enabled()) return;
  hovered_ = entering;
  Redraw();
  vcl::TNotifyEvent& event = entering ? OnMouseEnter : OnMouseExit;
  if (event) event(this);
}

void TNuvSpeedButton::DoEnter() {
  vcl::TCustomControl::DoEnter();
  // Sent as the mouse message, so gaining the focus sets hovered_ and fires OnMouseEnter just as
  // the pointer does.
  Perform(vcl::CM_MOUSEENTER, 0, 0);
}

void TNuvSpeedButton::DoExit() {
  vcl::TCustomControl::DoExit();
  Perform(vcl::CM_MOUSELEAVE, 0, 0);
}

}  // namespace controls
