/*
 * Draws a drop-down box and tracks whether the mouse is over it. Setters and mouse events change
 * the fields and invalidate; Paint then derives everything from them, taking the frame colour from
 * FrameColor and the text from FittedText. Derived boxes plug in through PopupOpen, which affects
 * both colour and chevron, and through FittedText. They can use PlaceUnder to position their
 * pop-up.
 */
#include "controls/drop_down_box/drop_down_box.h"

#include "controls/kit_colors.h"
#include "controls/nuv_public.h"
#include "rtl/gbk_text.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/text_layout.h"

namespace controls {

namespace {
constexpr int kTextLeft = 8;
constexpr int kChevronRoom = 31;  // the chevron and the margins right of the text
constexpr int kChevronFromRight = 15;
}  // namespace

std::string FitDropDownText(const vcl::TFont& font, std::string text, int maxWidth) {
  // Each pass takes off at least 4 bytes and adds 3 dots, so the text shrinks and the loop ends:
  // 10 bytes become 6 + 3 = 9, then 5 + 3 = 8. The dots of the previous pass are among the bytes
  // cut. An empty text ends the loop even when maxWidth is zero or negative.
  while (!text.empty() && vcl::MeasureText(font, text).cx > maxWidth) {
    const int bytes = rtl::GbkByteLength(text);
    text = bytes < 5 ? std::string() : rtl::CutAtGbkByteLimit(text, bytes - 4) + "...";
  }
  return text;
}

TDropDownBox::TDropDownBox(vcl::TComponent* owner) : vcl::TZbCustomControl(owner) {
  SetBounds(Left(), Top(), 180, 28);
  SetColor(vcl::clWhite);
  SetParentColor(false);
  SetParentFont(false);
  Font().SetName("微软雅黑");
  Font().SetSize(9);
  // Size and Height set the same measure in the VCL, so this later line decides; a negative height
  // means the character height without the internal leading.
  Font().SetHeight(-15);
  Font().SetColor(3355443);
  SetTabStop(true);
}

const vcl::TComponentClass& TDropDownBox::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TDropDownBox>("TDropDownBox", &vcl::TZbCustomControl::StaticClass());
  return cls;
}

void TDropDownBox::SetText(const std::string& text) {
  vcl::TZbCustomControl::SetText(text);
  Invalidate();
}

void TDropDownBox::SetPrompt(const std::string& prompt) {
  if (prompt == prompt_) return;
  prompt_ = prompt;
  Invalidate();
}

void TDropDownBox::SetEnabled(bool enabled) {
  vcl::TZbCustomControl::SetEnabled(enabled);
  Invalidate();
}

// Shared by the four colour setters: field refers to the member to change, and setting the same
// colour again causes no repaint.
void TDropDownBox::SetColour(vcl::TColor& field, vcl::TColor color) {
  if (field == color) return;
  field = color;
  Invalidate();
}
void TDropDownBox::SetBorderColor(vcl::TColor color) { SetColour(borderColor_, color); }
void TDropDownBox::SetDisableColor(vcl::TColor color) { SetColour(disableColor_, color); }
void TDropDownBox::SetFocusBorderColor(vcl::TColor color) { SetColour(focusBorderColor_, color); }
void TDropDownBox::SetUnFocusBorderColor(vcl::TColor color) { SetColour(unFocusBorderColor_, color); }

// Disabled is tested first, so a hover flag still set from before, or an open pop-up, does not
// colour a disabled box.
vcl::TColor TDropDownBox::FrameColor() const {
  if (!IsEnabled()) return disableColor_;
  if (hovered_ || PopupOpen()) return focusBorderColor_;
  return unFocusBorderColor_;
}

void TDropDownBox::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  const vcl::TColor frame = FrameColor();
  // Disabled changes the frame colour only: the box keeps its background and text colours.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  canvas.Pen().SetColor(frame);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.RoundRect(0, 0, Width() - 2, Height() - 2, 5, 5);
  canvas.Font().Assign(Font());
  // In a box 180 wide the text may take 180 - 31 = 149 pixels, from 8 to 157, which keeps it clear
  // of the chevron centred at 165.
  const std::string text = FittedText(canvas, Width() - kChevronRoom);
  // Only the canvas's copy of the font is recoloured; the control's own Font keeps its colour for
  // the next paint.
  if (!prompt_.empty() && text == prompt_) canvas.Font().SetColor(kPromptTextColor);
  // The height of "A" stands for the line height, so the baseline does not depend on which text is
  // shown.
  canvas.TextOut(kTextLeft, (Height() - canvas.TextHeight("A")) / 2, text);
  DrawDropArrow(canvas, {Width() - kChevronFromRight, Height() / 2}, PopupOpen(), frame);
}

std::string TDropDownBox::FittedText(vcl::TCanvas&, int maxWidth) const {
  return FitDropDownText(Font(), Text(), maxWidth);
}

// HotOn and HotOff both end here; the comparison avoids a repaint when the state is already right.
void TDropDownBox::SetHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  Invalidate();
}

void TDropDownBox::HotOn() { SetHovered(true); }

void TDropDownBox::HotOff() { SetHovered(false); }

void TDropDownBox::MouseEnter() {
  if (Enabled()) HotOn();
  vcl::TZbCustomControl::MouseEnter();
}

void TDropDownBox::MouseLeave() {
  if (Enabled()) HotOff();
  vcl::TZbCustomControl::MouseLeave();
}

// The pop-up keeps its own height and takes only position and width from the box: a box 28 high
// with its corner at (100, 200) on screen puts it at (100, 228).
void TDropDownBox::PlaceUnder(vcl::TControl& popup, int width) const {
  const vcl::TPoint corner = ClientToScreen({0, Height()});
  popup.SetBounds(corner.X, corner.Y, width, popup.Height());
}

}  // namespace controls
