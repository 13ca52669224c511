// The shared input and painting of the kit's check box and radio button.
#include "controls/nuv_mark_control.h"
#include "controls/enter_char.h"
#include "controls/nuv_mark_properties.h"
#include "controls/nuv_resource.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "rtl/hex.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/check_box.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/graphic.h"
#include "vcl/controls/radio_button.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/system_info.h"

namespace controls {

namespace {

// Must match the range of GlyphCellFor, which returns 0 to 4: PaintGlyph divides the strip's width
// by this count and uses the cell number as an offset.
constexpr int kStripCells = 5;

}  // namespace

// The picture travels as hexadecimal text in both directions, with its binary form made by
// WriteData and read by ReadData.
const rtl::PropertyTable<vcl::TPicture>& GlyphStripProperties() {
  static const rtl::PropertyTable<vcl::TPicture> table = [] {
    rtl::PropertyTable<vcl::TPicture> t("TPicture", vcl::TPersistent::StaticProperties());
    t.AddText("Data", rtl::PropertyKind::String,
              [](const vcl::TPicture& p) { return rtl::HexUpper(p.WriteData()); },
              [](vcl::TPicture& p, std::string_view text) {
                // The error ends here, so one bad picture does not stop the caller; clearing the
                // graphic also drops a picture that was set earlier.
                try {
                  p.ReadData(rtl::HexDecode(text));
                } catch (const std::exception&) {
                  p.SetGraphic(nullptr);
                }
              });
    return t;
  }();
  return table;
}

// Each test overwrites the one before, so their order is the ranking. Focused, hovered and held
// together give 3; the same state on a disabled control gives 4.
int GlyphCellFor(bool focused, bool hovered, bool held, bool enabledWithParents) {
  int cell = 0;
  if (focused) cell = 1;
  if (hovered) cell = 2;
  if (held) cell = 3;
  if (!enabledWithParents) cell = 4;
  return cell;
}

// A system width of 17 gives 13, which is raised to 18; a width of 26 gives 22.
int DefaultThumbWidth() { return std::max(win::GetSystemMetrics(win::SM_CXVSCROLL) - 4, 18); }

template <class Base>
TNuvMarkControl<Base>::TNuvMarkControl(vcl::TComponent* owner)
    : Base(owner),
      glyph_(vcl::Create<vcl::TPicture>()),
      checkedGlyph_(vcl::Create<vcl::TPicture>()),
      thumbWidth_(DefaultThumbWidth()) {
  // Glyph() and CheckedGlyph() hand out the pictures themselves, so a change made through them
  // passes no setter of the control; these handlers are what brings the repaint.
  glyph_->OnChange = [this](vcl::TObject*) { Redraw(); };
  checkedGlyph_->OnChange = [this](vcl::TObject*) { Redraw(); };
  this->SetAlignment(vcl::taLeftJustify);
  this->SetTabStop(true);
}

template <class Base>
TNuvMarkControl<Base>::~TNuvMarkControl() = default;

template <class Base>
void TNuvMarkControl<Base>::SetThumbWidth(int width) {
  Change(thumbWidth_, width < 2 ? win::GetSystemMetrics(win::SM_CXVSCROLL) - 4 : width);
}

template <class Base>
void TNuvMarkControl<Base>::Redraw() {
  if (this->Visible()) this->Invalidate();
}

template <class Base>
void TNuvMarkControl<Base>::LoadDefaultGlyphs(const char* unticked, const char* ticked) {
  // The try stands inside the loop so that a failure with the first picture still lets the second
  // one load.
  for (auto [picture, name] : {std::pair{glyph_.get(), unticked}, std::pair{checkedGlyph_.get(), ticked}}) {
    try {
      LoadPictureFromResource(*picture, name, "PNG", ".png");
    } catch (const std::exception&) {
      picture->SetGraphic(nullptr);
    }
  }
}

template <class Base>
void TNuvMarkControl<Base>::SetHovered(bool value) {
  hovered_ = value;
  Redraw();
}

// The focus is passed on before Base disables the control, while it can still leave in the normal
// way. The search may come back round to this control, hence the comparison with this; without a
// form or another control to go to, no focus is moved here.
template <class Base>
void TNuvMarkControl<Base>::SetEnabled(bool enabled) {
  if (!enabled && this->Focused()) {
    vcl::TCustomForm* form = this->ParentForm();
    vcl::TWinControl* next = form ? form->FindNextControl(this, true, true) : nullptr;
    if (next && next != this) next->SetFocus();
  }
  Base::SetEnabled(enabled);
}

// The hover state is updated and the event fired before Base sees the message. A disabled control
// skips both, but Base still gets the message.
template <class Base>
void TNuvMarkControl<Base>::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case vcl::CM_MOUSEENTER:
      if (this->Enabled()) {
        SetHovered(true);
        if (OnMouseEnter) OnMouseEnter(this);
      }
      break;
    case vcl::CM_MOUSELEAVE:
      if (this->Enabled()) {
        SetHovered(false);
        if (OnMouseLeave) OnMouseLeave(this);
      }
      break;
    default: break;
  }
  Base::WndProc(message);
}

// Focus and mouse share hovered_, so a control reached by keyboard takes the hovered colours too.
template <class Base>
void TNuvMarkControl<Base>::DoEnter() {
  hovered_ = true;
  Base::DoEnter();
  Redraw();
}

template <class Base>
void TNuvMarkControl<Base>::DoExit() {
  hovered_ = false;
  // Once the focus is gone the release of Space may go to another control. A flag left set would
  // make UserClick swallow later clicks.
  spaceDown_ = false;
  Base::DoExit();
  Redraw();
}

template <class Base>
void TNuvMarkControl<Base>::KeyDown(uint16_t& key, vcl::TShiftState shift) {
  // Taken before Base runs, because key is passed by reference and may be changed there. While
  // Space is held, repeated key-downs find spaceDown_ set and do not act again.
  bool firstSpace = key == win::VK_SPACE && !spaceDown_;
  Base::KeyDown(key, shift);
  if (!firstSpace) return;
  // Set before the action: a click that reaches UserClick during it is ignored, and if the action
  // moves the focus away, DoExit can clear the flag for good.
  spaceDown_ = true;
  SpaceAction();
  hovered_ = false;
  Redraw();
}

template <class Base>
void TNuvMarkControl<Base>::KeyUp(uint16_t& key, vcl::TShiftState shift) {
  Base::KeyUp(key, shift);  // its click is swallowed by UserClick while spaceDown_
  // Clearing the flag before Base::KeyUp would let the click of the release through, and one press
  // would act twice.
  if (key == win::VK_SPACE) {
    spaceDown_ = false;
    Redraw();
  }
}

template <class Base>
void TNuvMarkControl<Base>::UserClick() {
  if (spaceDown_) return;  // Space acted when it went down
  Base::UserClick();
  // The hovered look ends with the click even if the pointer is still inside; the next mouse entry
  // or focus entry brings it back.
  hovered_ = false;
  Redraw();
}

template <class Base>
void TNuvMarkControl<Base>::KeyPress(char32_t& key) {
  Base::KeyPress(key);
  if (key == kEnterChar && EnterMovesFocus()) {
    // Posted, not sent, so the Tab is handled after this key press has finished; zeroing key then
    // uses up the Enter.
    win::PostMessage(this->Handle(), win::WM_KEYDOWN, win::VK_TAB, 0);
    key = 0;
  }
}

// Claims Enter under the same condition that KeyPress tests, so that the key reaches it instead of
// going to the form's default button. The two conditions must stay alike.
template <class Base>
bool TNuvMarkControl<Base>::WantsKey(uint16_t key) const {
  return (key == win::VK_RETURN && EnterMovesFocus()) || Base::WantsKey(key);
}

// Held outranks hovered, and hovered_ also covers the focus, so mouseOut_ is for a control with
// neither.
template <class Base>
TMarkColors TNuvMarkControl<Base>::StateColors() const {
  if (Held()) return held_;
  return hovered_ ? mouseIn_ : mouseOut_;
}

template <class Base>
void TNuvMarkControl<Base>::PaintControl(vcl::TCanvas& canvas) {
  // Painting a transparent control calls the parent's PaintControl, which could lead back here;
  // the flag stops such a nested call. The catch below also makes sure that the flag is reset,
  // since left set it would block every later paint.
  if (painting_ || !this->ParentForm()) return;
  painting_ = true;
  try {
    PaintOnBitmap(canvas);
  } catch (const std::exception&) {
    // A picture or parent that fails to paint leaves what was drawn so far.
  }
  painting_ = false;
}

// Everything is composed on an off-screen bitmap and reaches the target in one Draw at the end,
// which avoids flicker.
template <class Base>
void TNuvMarkControl<Base>::PaintOnBitmap(vcl::TCanvas& target) {
  vcl::Surface bitmap(this->Width(), this->Height());
  vcl::TCanvas canvas(bitmap);
  canvas.Font().Assign(this->Font());
  PaintBackground(canvas);
  vcl::TRect client = this->ClientRect();
  int side = thumbWidth_;
  // The square sits at the left edge, centred in height: a control 30 high with a side of 18 puts
  // it at y = 6.
  vcl::TRect square = vcl::Bounds(client.Left, client.Top + (client.Height() - side) / 2, side, side);
  vcl::TRect cell = PaintGlyph(canvas, square);
  if (cell.Width() > 0) {
    // The caption is placed from the right edge of what was really drawn, so a glyph cell wider or
    // narrower than the square shifts the text with it.
    square = cell;
  } else {
    PaintDrawnMark(canvas, square);
  }
  PaintCaption(canvas, square);
  target.Draw(0, 0, bitmap);
}

template <class Base>
void TNuvMarkControl<Base>::PaintBackground(vcl::TCanvas& canvas) {
  vcl::TWinControl* parent = this->Parent();
  if (transparent_ && parent) {
    if (background_.Width() != this->Width() || background_.Height() != this->Height()) {
      // The parent erases its background and paints itself (not its children) under this control.
      background_ = vcl::Surface(this->Width(), this->Height());
      vcl::TCanvas under(background_);
      // Moves the parent's coordinates so that the spot under this control lands at the bitmap's
      // origin: for a control at (40, 20), the parent's point (40, 20) is drawn at (0, 0).
      under.MoveOrigin(-this->Left(), -this->Top());
      under.Brush().SetColor(parent->Color());
      under.FillRect(parent->ClientRect());
      parent->PaintControl(under);
    }
    canvas.Draw(0, 0, background_);
    return;
  }
  canvas.Brush().SetColor(this->Color());
  canvas.FillRect(this->ClientRect());
}

template <class Base>
vcl::TRect TNuvMarkControl<Base>::PaintGlyph(vcl::TCanvas& canvas, const vcl::TRect& square) {
  vcl::TPicture& picture = Ticked() ? *checkedGlyph_ : *glyph_;
  vcl::TGraphic* graphic = picture.Graphic();
  if (!graphic || graphic->Empty()) return {};
  vcl::Surface strip;
  try {
    strip = graphic->ToImage();
  } catch (const std::exception&) {
    return {};  // a picture that cannot be drawn: the drawn mark instead
  }
  // A strip 90 pixels wide gives cells of 18. Fewer than five pixels divide to 0, which returns an
  // empty rectangle and makes PaintOnBitmap use the drawn mark.
  int cellWidth = strip.Width() / kStripCells;
  if (cellWidth <= 0) return {};
  int cellHeight = strip.Height();
  vcl::TRect cell = vcl::Bounds(square.Left + (square.Width() - cellWidth) / 2,
                                square.Top + (square.Height() - cellHeight) / 2, cellWidth, cellHeight);
  vcl::TCanvasState state(canvas);
  canvas.IntersectClipRect(cell);
  // The whole strip is drawn shifted left and the clip lets one cell show: for cell 2 of width 18
  // it starts 36 pixels left of the cell.
  canvas.Draw(cell.Left - GlyphCell() * cellWidth, cell.Top, strip);
  return cell;
}

template <class Base>
void TNuvMarkControl<Base>::PaintCaption(vcl::TCanvas& canvas, const vcl::TRect& square) {
  vcl::TRect client = this->ClientRect();
  // An empty caption is measured as a letter, so the focus rectangle keeps the height of a line.
  int textHeight = canvas.TextHeight(this->Caption().empty() ? std::string("W") : this->Caption());
  int top = client.Top + (client.Height() - textHeight) / 2;
  vcl::TRect text{square.Right + iconSpace_, top, client.Right - 2, top + textHeight};
  if (this->Alignment() == vcl::taRightJustify) {
    // The maximum keeps a long caption off the mark. With text from 26 to 98, a caption 50 wide
    // starts at 48, while one 90 wide would start at 8 and is held at 26, its end clipped.
    text.Left = std::max(text.Left, text.Right - canvas.TextWidth(this->Caption()));
  }
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Font().SetColor(this->IsEnabled() ? this->Font().Color() : disabledColor_);
  {
    vcl::TCanvasState state(canvas);
    canvas.IntersectClipRect(text);
    canvas.TextOut(text.Left, text.Top, this->Caption());
  }
  // Drawn after the clip is lifted, because the rectangle lies one pixel outside the text; the 2
  // pixels kept free on the right leave room for it.
  if (drawFocusRect_ && this->Focused()) {
    canvas.Pen().SetColor(vcl::clBlack);
    canvas.Pen().SetStyle(vcl::TPenStyle::psDot);
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
    canvas.Rectangle(text.Inflate(1, 1));
  }
}

// The member bodies live in this source file, so the template links only for the bases
// instantiated here; another Base needs its own line.
template class TNuvMarkControl<vcl::TCustomCheckBox>;
template class TNuvMarkControl<vcl::TRadioButton>;

}  // namespace controls
