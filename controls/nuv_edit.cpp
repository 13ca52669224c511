/*
 * Keeps the text and the numeric Value of the edit in step, along with its colours and hot state.
 * Writing Value, the style or the number of decimals formats the number into the text, and each
 * change of the text is parsed back through Change, so Value ends up as what the text shows.
 * Digits the format leaves out are therefore lost from Value as well.
 */
#include "controls/nuv_edit.h"

#include "controls/kit_colors.h"
#include "controls/nuv_public.h"
#include "rtl/strings.h"
#include "vcl/data/changed_field.h"
#include "win/messages.h"

namespace controls {

// Position i names TSideLine i, whose bit is 1 << i: SL_TOP is 2, so its bit is 4. A new side
// needs the same place in both lists.
std::vector<std::string> SideLineNames() { return {"SL_LEFT", "SL_RIGHT", "SL_TOP", "SL_BUTTOM"}; }

std::vector<std::string> HintTypeNames() { return {"htNull", "htErr"}; }

// Same order as TImeMode, so imDontCare stands at position 3 in both.
std::vector<std::string> ImeModeNames() {
  return {"imDisable", "imClose", "imOpen",  "imDontCare", "imSAlpha",   "imAlpha",
          "imHira",    "imSKata", "imKata",  "imChinese",  "imSHanguel", "imHanguel"};
}

TNuvEdit::TNuvEdit(vcl::TComponent* owner) : vcl::TCustomEdit(owner) {
  // Switched off before the bounds are set, so the height of 32 is not fitted to the font instead.
  SetAutoSize(false);
  SetBounds(Left(), Top(), 120, 32);
  Font().SetName("微软雅黑");
  Font().SetSize(11);
  ApplyNuvFont(Font());
  SetParentFont(false);
}

TNuvEdit::~TNuvEdit() = default;

const vcl::TComponentClass& TNuvEdit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TNuvEdit>("TNuvEdit", &vcl::TCustomEdit::StaticClass());
  return cls;
}

vcl::TEventSlot TNuvEdit::FindEvent(std::string_view name) {
  vcl::TEventSlot slot =
      vcl::FindEventSlot(name, {{"OnMouseMoveIn", &OnMouseMoveIn}, {"OnMouseMoveOut", &OnMouseMoveOut}});
  return std::holds_alternative<std::monostate>(slot) ? vcl::TCustomEdit::FindEvent(name) : slot;
}

void TNuvEdit::SetInputStyle(TInputStyle style) {
  if (style == inputStyle_) return;
  // Stored before SetText, because Change parses the new text by the current style. value_
  // outlives ISText: a held 5 vanishes from the text and shows again on return to a numeric style.
  inputStyle_ = style;
  SetText(style == ISText ? std::string() : ShownNumberText(style, value_, decimalLength_));
}

void TNuvEdit::SetDecimalLength(int length) {
  if (length == decimalLength_) return;
  decimalLength_ = length;
  // Formats the number again with the new length; under ISText SetValue returns at once and only
  // the length is kept.
  SetValue(value_);
}

void TNuvEdit::SetValue(double value) {
  if (inputStyle_ == ISText) return;
  value_ = value;
  SetText(ShownNumberText(inputStyle_, value, decimalLength_));
}

// Every change of the text, by the user or by code, is read back into Value.
void TNuvEdit::Change() {
  // Read before the inherited Change, so whatever that calls already finds the new Value.
  if (IsNumericStyle(inputStyle_)) value_ = NumberOfShownText(inputStyle_, Text());
  vcl::TCustomEdit::Change();
}

// The mask drops bits that stand for no side: 0x1F becomes 0x0F.
void TNuvEdit::SetSideLines(TSideLines sides) { vcl::ChangeField(*this, sideLines_, sides & kAllSideLines); }

void TNuvEdit::SetInputHintText(const std::string& text) {
  if (text == inputHintText_) return;
  inputHintText_ = text;
  Invalidate();
}

void TNuvEdit::SetCustomedHintType(THintType type) {
  if (type == hintType_) return;
  hintType_ = type;
  hintChanged_ = true;
  Invalidate();
}

void TNuvEdit::SetCustomedHintText(const std::string& text) {
  if (rtl::SameText(text, hintText_)) return;
  // Worked out before the old text is overwritten. Going from one non-empty text to another leaves
  // the border as it is, so no repaint is needed.
  bool errorFlips = hintText_.empty() != text.empty();
  hintText_ = text;
  hintChanged_ = true;
  if (errorFlips) Invalidate();
}

void TNuvEdit::SetBorderColor(vcl::TColor color) {
  borderColor_ = color;
  if (!Designing()) Invalidate();
}

void TNuvEdit::SetDisableColor(vcl::TColor color) {
  disableColor_ = color;
  if (!Designing()) Invalidate();
}

void TNuvEdit::SetUnfocusedColor(vcl::TColor color) {
  unfocusedColor_ = color;
  if (!Designing()) Invalidate();
}

void TNuvEdit::SetEnabled(bool enabled) {
  vcl::TCustomEdit::SetEnabled(enabled);
  SetColor(enabled ? vcl::clWindow : kDisabledBackground);
}

void TNuvEdit::SetReadOnly(bool value) {
  vcl::TCustomEdit::SetReadOnly(value);
  // Either condition gives the disabled background, so ending read-only on a disabled edit does
  // not turn it white.
  SetColor(value || !Enabled() ? kDisabledBackground : vcl::clWhite);
}

vcl::TColor TNuvEdit::TextColor() const {
  // The order of the tests is the precedence: UseSetColor wins even over the grey of a disabled
  // edit.
  if (useSetColor_) return Font().Color();
  if (!Enabled()) return vcl::clGrayText;
  // The kit's one prompt grey, that of the date edits and combo boxes, rather than a lighter one of its own.
  return Text() == inputHintText_ ? kPromptTextColor : kEditTextColor;
}

void TNuvEdit::MouseEntered() {
  if (Designing()) return;
  hot_ = true;
  Invalidate();
  if (OnMouseMoveIn) OnMouseMoveIn(this);
}

void TNuvEdit::MouseLeft() {
  if (Designing()) return;
  // The focus alone keeps the edit hot, so a pointer passing over a focused edit does not change
  // its border.
  if (!Focused()) hot_ = false;
  Invalidate();
  if (OnMouseMoveOut) OnMouseMoveOut(this);
}

void TNuvEdit::WndProc(vcl::TMessage& message) {
  if (message.Msg == win::WM_CONTEXTMENU && IsNumericStyle(inputStyle_)) {
    message.Result = 1;  // numbers get no menu, neither the edit's nor one further up
    return;
  }
  switch (message.Msg) {
    case vcl::CM_MOUSEENTER: MouseEntered(); break;
    case vcl::CM_MOUSELEAVE: MouseLeft(); break;
    case win::WM_IME_NOTIFY:
      if (message.WParam == win::IMN_SETCOMPOSITIONWINDOW) BalloonFollows();
      break;
    default: break;
  }
  vcl::TCustomEdit::WndProc(message);
}

}  // namespace controls
