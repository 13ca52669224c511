/*
 * Draws a caption, fits the control to it and passes its accelerator on to another control.
 * DrawCaption serves both measuring and painting with the flags from DrawFlags, so the size
 * AdjustBounds sets agrees with what Paint later draws. Changes of text, font, wrapping or
 * accelerator display measure again and repaint. While the form loads, measuring is put off until
 * Loaded.
 */
#include "vcl/controls/label.h"

#include "vcl/kernel/accelerator.h"
#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"
#include "vcl/graphics/draw_text.h"

namespace vcl {

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle().Include(csOpaque));
  SetBounds(0, 0, 65, 17);
}

const TComponentClass& TCustomLabel::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TCustomLabel>("TCustomLabel", &TGraphicControl::StaticClass());
  return cls;
}

const TComponentClass& TLabel::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TLabel>("TLabel", &TCustomLabel::StaticClass());
  return cls;
}

void TCustomLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (value == Transparent()) return;
  TControlStyle style = ControlStyle();
  SetControlStyle(value ? style.Exclude(csOpaque) : style.Include(csOpaque));
  Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment value) { ChangeField(*this, alignment_, value); }

void TCustomLabel::SetLayout(TTextLayout value) { ChangeField(*this, layout_, value); }

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition value) { ChangeField(*this, ellipsis_, value); }

void TCustomLabel::SetShowAccelChar(bool value) {
  if (value == showAccelChar_) return;
  showAccelChar_ = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  // The label asks to be told when the focus control is freed, and Notification then clears the
  // pointer, which would otherwise dangle. The old control is released first, so only the current
  // one is watched.
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = control;
  if (control) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::WndProc(TMessage& message) {
  // Ends here whether or not the accelerator matched; the text and font messages below still go on
  // to the base class.
  if (message.Msg == CM_DIALOGCHAR) {
    HandleDialogChar(message);
    return;
  }
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) {
    AdjustBounds();
    Invalidate();
  }
  TGraphicControl::WndProc(message);
}

void TCustomLabel::HandleDialogChar(TMessage& message) {
  bool mine = focusControl_ && IsEnabled() && showAccelChar_ &&
              IsAccel(static_cast<char32_t>(message.WParam), Caption());
  // Result stays untouched when the character is not this label's or the control cannot take the
  // focus, so the message does not count as handled.
  if (!mine || !focusControl_->CanFocus()) return;
  focusControl_->SetFocus();
  message.Result = 1;
}

void TCustomLabel::Loaded() {
  // Makes up for the adjustments skipped during loading, now that the caption, font and options
  // have their final values.
  TGraphicControl::Loaded();
  AdjustBounds();
}

unsigned TCustomLabel::DrawFlags() const {
  unsigned flags = AlignmentFlags(alignment_) | (wordWrap_ ? DT_WORDBREAK : 0);
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  if (ellipsis_ != epNone && !wordWrap_) flags |= DT_END_ELLIPSIS;
  return flags;
}

void TCustomLabel::DrawCaption(TCanvas& canvas, TRect& rect, unsigned flags) const {
  std::string text = Caption();
  // An empty caption (or a lone accelerator mark) still measures one line high.
  if ((flags & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == "&"))) text += ' ';
  // Works on the canvas's copy of the font, so the colours set below for a disabled label leave
  // the label's own font unchanged.
  canvas.Font().Assign(Font());
  if (flags & DT_CALCRECT) {
    DrawText(canvas, text, rect, flags);
    return;
  }
  if (!IsEnabled()) {
    // The light copy, one pixel down and to the right, goes first so that the dark text lies on
    // top of it.
    TRect engraved = rect.Offset(1, 1);
    canvas.Font().SetColor(clBtnHighlight);
    DrawText(canvas, text, engraved, flags);
    canvas.Font().SetColor(clBtnShadow);
  }
  DrawText(canvas, text, rect, flags);
}

void TCustomLabel::AdjustBounds() {
  if (!autoSize_ || ComponentState().Contains(csLoading)) return;
  TCanvas measure;
  // Starting from the client area gives wrapped text the present width to break at.
  TRect rect = ClientRect();
  DrawCaption(measure, rect, DrawFlags() | DT_CALCRECT);
  // Keeps the right edge in place: a label at 10 that is 65 wide ends at 75, so a text 40 wide
  // moves it to 35.
  int left = alignment_ == taRightJustify ? Left() + Width() - rect.Right : Left();
  SetBounds(left, Top(), rect.Right, rect.Bottom);
}

void TCustomLabel::Paint() {
  TCanvas& canvas = *Canvas();
  if (!Transparent()) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
  }
  // With a clear brush the text does not fill its own background, which a transparent label must
  // leave visible.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  unsigned flags = DrawFlags();
  TRect rect = ClientRect();
  if (layout_ != tlTop) {
    TRect measured = rect;
    DrawCaption(canvas, measured, flags | DT_CALCRECT);
    // In a label 40 high, a text 13 high leaves 27 pixels: the bottom layout moves it down by 27,
    // the centred one by 13.
    int free = Height() - measured.Bottom;
    rect = rect.Offset(0, layout_ == tlBottom ? free : free / 2);
  }
  DrawCaption(canvas, rect, flags);
}

}  // namespace vcl
