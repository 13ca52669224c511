/*
 * Draws the closed search box and leaves the searching to the pop-up form it owns. Click and
 * DoEnter both lead to OpenPopup, which makes the control current, lets the descendant prepare and
 * then shows the form. Hint type, text and direction are stored in the pop-up; the accessors here
 * forward to it, and the frame colour is worked out from them when painting. Painting and hit
 * testing take the picture positions from the same functions, so a change there moves both.
 */
#include "controls/intelligent_search_box.h"

#include "controls/intelligent_search_pop.h"
#include "controls/kit_colors.h"
#include "controls/nuv_public.h"
#include "rtl/strings.h"
#include "vcl/graphics/canvas.h"
#include "vcl/layout/color_property.h"
#include "vcl/kernel/cursor.h"
#include "vcl/graphics/draw_text.h"
#include "win/region.h"

namespace controls {

namespace {

constexpr int kMinMargin = 4;

}  // namespace

TIntelligentSearchBox::TIntelligentSearchBox(vcl::TComponent* owner, TIntelligentSearchPopBase* popup)
    : vcl::TCustomControl(owner), popup_(popup) {
  SetBounds(Left(), Top(), 120, 32);
  SetColor(vcl::clWindow);
  SetTabStop(true);
  ApplyNuvFont(Font());
  // Callers get the pictures by reference and change them without a setter, so the repaint has to
  // come from the pictures' own change events.
  bitMap_.OnChange = [this](vcl::TObject*) { Invalidate(); };
  prePicture_.OnChange = [this](vcl::TObject*) { Invalidate(); };
}

// The descendants create the form with a null owner, so it is freed here.
TIntelligentSearchBox::~TIntelligentSearchBox() { vcl::FreeAndNil(popup_); }

// Built once, on the first call, on top of the parent's table. Values written through it use the
// ordinary setters, so a MarginLeft of 2 still becomes 4.
const rtl::PropertyTable<TIntelligentSearchBox>& TIntelligentSearchBox::StaticProperties() {
  static const rtl::PropertyTable<TIntelligentSearchBox> table = [] {
    using E = TIntelligentSearchBox;
    rtl::PropertyTable<E> t("TIntelligentSearchBox", vcl::TCustomControl::StaticProperties());
    t.AddString("DefaultText", &E::DefaultText, &E::SetDefaultText)
        .AddInteger("MarginLeft", &E::MarginLeft, &E::SetMarginLeft)
        .AddInteger("MarginRight", &E::MarginRight, &E::SetMarginRight)
        .AddInteger("ShowMaxCount", &E::ShowMaxCount, &E::SetShowMaxCount)
        .AddEnum("CustomedHintType", HintTypeNames(), &E::CustomedHintType, &E::SetCustomedHintType)
        .AddString("CustomedHintText", &E::CustomedHintText, &E::SetCustomedHintText)
        .AddEnum("FixHint", ArrowDirectionNames(), &E::FixHint, &E::SetFixHint)
        .AddString("ExtraTag", &E::ExtraTag, &E::SetExtraTag);
    vcl::AddColorProperty(t, "BorderColor", &E::BorderColor, &E::SetBorderColor);
    return t;
  }();
  return table;
}

void TIntelligentSearchBox::SetDefaultText(const std::string& text) {
  defaultText_ = text;
  Invalidate();
}

void TIntelligentSearchBox::SetBorderColor(vcl::TColor color) {
  borderColor_ = color;
  Invalidate();
}

// Repaints the box only; the pop-up reads the margins when it next lays itself out.
void TIntelligentSearchBox::SetMarginLeft(int margin) {
  marginLeft_ = std::max(margin, kMinMargin);
  Invalidate();
}

void TIntelligentSearchBox::SetMarginRight(int margin) {
  marginRight_ = std::max(margin, kMinMargin);
  Invalidate();
}

THintType TIntelligentSearchBox::CustomedHintType() const { return popup_->HintType(); }

void TIntelligentSearchBox::SetCustomedHintType(THintType type) { popup_->SetHintType(type); }

const std::string& TIntelligentSearchBox::CustomedHintText() const { return popup_->HintText(); }

void TIntelligentSearchBox::SetCustomedHintText(const std::string& text) {
  // A copy, because the pop-up's own string is overwritten below and the old text is still needed
  // afterwards.
  const std::string old = popup_->HintText();
  if (rtl::SameText(old, text)) return;
  popup_->SetHintText(text);
  // The frame depends on whether there is a text, not on its wording: "" to "Required" repaints,
  // one wording to another does not.
  if (old.empty() || text.empty()) Invalidate();
}

TArrowDirection TIntelligentSearchBox::FixHint() const { return popup_->FixHint(); }

void TIntelligentSearchBox::SetFixHint(TArrowDirection direction) { popup_->SetFixHint(direction); }

bool TIntelligentSearchBox::InErrorState() const {
  return Enabled() && CustomedHintType() == htErr && !CustomedHintText().empty();
}

vcl::TColor TIntelligentSearchBox::FrameColor() const {
  return InErrorState() ? NuvStateColors.ErrorLine : borderColor_;
}

// The order matters: ShowOver lays out and refreshes the form, which looks up the box through the
// current control and uses up what BeforeOpening prepared.
void TIntelligentSearchBox::OpenPopup() {
  MakeCurrent();
  BeforeOpening();
  popup_->ShowOver(*this);
}

void TIntelligentSearchBox::PaintFrame(vcl::TCanvas& canvas, int width, int height, vcl::TColor color) const {
  canvas.Pen().SetColor(color);
  // A clear brush keeps RoundRect from filling over the background; the solid style is put back
  // for later fills.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.RoundRect(0, 0, width, height, 5, 5);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
}

// Centres by the box's height even on the pop-up's canvas: a picture 16 high in a box of 32 starts
// at 8.
void TIntelligentSearchBox::PaintPictures(vcl::TCanvas& canvas) const {
  if (prePicture_.Graphic() && !prePicture_.Graphic()->Empty()) {
    canvas.Draw(PrePictureLeft(), (Height() - prePicture_.Height()) / 2, prePicture_.Graphic()->ToImage());
  }
  if (!bitMap_.Empty()) canvas.Draw(BitMapLeft(), (Height() - bitMap_.Height()) / 2, bitMap_.ToImage());
}

void TIntelligentSearchBox::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  canvas.Brush().SetColor(Enabled() ? vcl::clWhite : kDisabledBackground);
  canvas.FillRect({0, 0, Width(), Height()});
  PaintFrame(canvas, Width(), Height(), FrameColor());
  PaintPictures(canvas);

  // With a margin of 4 and a picture 16 wide the text starts at 4 + 16 + 4 = 24, the same sum the
  // pop-up uses for its edit.
  int textLeft = marginLeft_;
  if (prePicture_.Graphic() && !prePicture_.Graphic()->Empty()) textLeft += prePicture_.Width() + 4;
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  // The prompt appears only when there is no chosen text; with both empty this branch draws an
  // empty string.
  if (!Text().empty() || defaultText_.empty()) {
    canvas.Font().SetColor(Enabled() ? Font().Color() : kDisabledText);
    vcl::TRect rect{textLeft, 0, Width(), Height()};
    vcl::DrawText(canvas, Text(), rect, vcl::DT_SINGLELINE | vcl::DT_VCENTER | vcl::DT_NOPREFIX);
  } else {
    canvas.Font().SetColor(vcl::clSilver);
    canvas.TextOut(textLeft, (Height() - canvas.TextHeight("A")) / 2, defaultText_);
  }
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
}

void TIntelligentSearchBox::Click() {
  vcl::TCustomControl::Click();
  OpenPopup();
}

void TIntelligentSearchBox::DoEnter() {
  vcl::TCustomControl::DoEnter();
  OpenPopup();
}

// Right and bottom edges are outside: a picture at 4, 16 wide, covers x from 4 to 19.
bool TIntelligentSearchBox::OverPicture(int x, int y) const {
  auto inside = [x, y](int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
  };
  const bool overPre = prePicture_.Width() > 0 &&
                       inside(PrePictureLeft(), (Height() - prePicture_.Height()) / 2, prePicture_.Width(),
                              prePicture_.Height());
  const bool overBitMap = !bitMap_.Empty() && inside(BitMapLeft(), (Height() - bitMap_.Height()) / 2,
                                                     bitMap_.Width(), bitMap_.Height());
  return overPre || overBitMap;
}

void TIntelligentSearchBox::MouseMove(vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseMove(shift, x, y);
  // At 0 the cursor is left alone, so one set elsewhere survives mouse moves.
  if (marginCursor_ != 0) SetCursor(OverPicture(x, y) ? vcl::crHandPoint : vcl::crDefault);
}

// The region belongs to the window, so a newly created handle needs it applied again.
void TIntelligentSearchBox::CreateHandle() {
  vcl::TCustomControl::CreateHandle();
  ApplyRegion();
}

void TIntelligentSearchBox::BoundsChanged(bool sizeChanged) {
  vcl::TCustomControl::BoundsChanged(sizeChanged);
  // Region coordinates are relative to the window, so a mere move needs no new one.
  if (sizeChanged) ApplyRegion();
}

void TIntelligentSearchBox::ApplyRegion() {
  // A size set before the window exists is skipped here; CreateHandle applies the region later.
  if (!HandleAllocated()) return;
  // Once SetWindowRgn succeeds the system owns the region, so it is not deleted here. The final 1
  // asks for a redraw.
  win::SetWindowRgn(Handle(), win::CreateRoundRectRgn(0, 0, Width() - 1, Height() - 1, 4, 4), 1);
}

}  // namespace controls
