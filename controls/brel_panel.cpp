/*
 * Paints a container panel and keeps its children clear of the frames. Painting and child
 * alignment both take their insets from ShrinkByFrames, so a change to frame widths has to go
 * through FrameChanged, which realigns and repaints. Paint works from the outside in: band,
 * frames, background, grid, caption, then the OnPaint handler. A frame controller can overwrite
 * the border settings and the colour; panel and controller are linked both ways, and
 * SetFrameController, Notification and the destructor keep that link valid.
 */
#include "controls/brel_panel.h"

#include "controls/brel_old_prop_reader.h"
#include "controls/color_lightness.h"
#include "controls/frame_controller.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/kernel/message.h"

namespace controls {

using vcl::TCanvas;
using vcl::TRect;

TBrelCustomPanel::TBrelCustomPanel(vcl::TComponent* owner)
    : vcl::TCustomControl(owner), backgroundPicture_(vcl::Create<vcl::TPicture>()) {
  // csOpaque goes with the initial transparent_ = false; SetTransparent keeps the two in step from
  // here on.
  SetControlStyle(ControlStyle()
                      .Include(vcl::csAcceptsControls)
                      .Include(vcl::csCaptureMouse)
                      .Include(vcl::csClickEvents)
                      .Include(vcl::csDoubleClicks)
                      .Include(vcl::csOpaque)
                      .Include(vcl::csSetCaption));
  SetBounds(0, 0, 185, 41);
  SetColor(vcl::clBtnFace);
  backgroundPicture_->OnChange = [this](vcl::TObject*) { Invalidate(); };
  SetMessageHandler(vcl::CM_ENABLEDCHANGED, [this](vcl::TMessage&) { EnabledChanged(); });
  SetMessageHandler(vcl::CM_TEXTCHANGED, [this](vcl::TMessage&) { Invalidate(); });
  SetMessageHandler(vcl::CM_DOCKCLIENT, [this](vcl::TMessage& message) { DockClientArriving(message); });
  SetMessageHandler(vcl::CM_ISTOOLCONTROL, [this](vcl::TMessage& message) { message.Result = locked_ ? 0 : 1; });
  SetUseDockManager(true);
  SetDoubleBuffered(true);
}

// Takes the panel off the controller's list, which would otherwise keep a pointer to a destroyed
// control.
TBrelCustomPanel::~TBrelCustomPanel() { SetFrameController(nullptr); }

void TBrelCustomPanel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  SetControlStyle(value ? ControlStyle().Exclude(vcl::csOpaque) : ControlStyle().Include(vcl::csOpaque));
  Invalidate();
  // Children may show the panel's surface behind them, so they are repainted along with it.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
}

void TBrelCustomPanel::SetBounds(int left, int top, int width, int height) {
  // The requested top gives way to the fixed bottom edge. With Top 100 and Height 40, a new height
  // of 60 gives 100 + 40 - 60 = 80, and the bottom stays at 140. The next line does the same for
  // the right edge.
  if (Align() == vcl::alBottom && height != Height()) top = Top() + Height() - height;
  if (Align() == vcl::alRight && width != Width()) left = Left() + Width() - width;
  vcl::TCustomControl::SetBounds(left, top, width, height);
}

void TBrelCustomPanel::FrameChanged() {
  // Frame widths are part of what AdjustClientRect takes off, so the children need new places as
  // well as a repaint.
  Realign();
  Invalidate();
}

void TBrelCustomPanel::SetFrameController(TBrelFrameController* controller) {
  if (controller == frameController_) return;
  // The old controller is let go completely before the new one is taken; passing null only
  // detaches.
  if (frameController_) {
    frameController_->RemoveControl(this);
    frameController_->RemoveFreeNotification(this);
  }
  frameController_ = controller;
  if (controller) {
    // Asks to be told when the controller is freed, so that Notification can clear the pointer.
    controller->FreeNotification(this);
    controller->AddControl(this);
  }
}

void TBrelCustomPanel::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TCustomControl::Notification(component, operation);
  // Only the pointer is dropped: the controller is going away, so there is nothing to unregister
  // from.
  if (operation == vcl::opRemove && component == frameController_) frameController_ = nullptr;
}

void TBrelCustomPanel::ApplyFrameController() {
  if (!frameController_ || !frameController_->FrameVisible()) return;
  // The fields are written directly rather than through their setters, so that realigning for the
  // frame happens once, in the FrameChanged call at the end.
  borderOuter_ = frameController_->FrameStyle();
  borderSides_ = frameController_->FrameSides();
  flatColor_ = frameController_->FrameColor();
  flatColorAdjustment_ = 0;
  SetColor(frameController_->Color());
  SetParentColor(frameController_->ParentColor());
  // Both edge colours derive from Color(), so they are worked out only after SetColor and
  // SetParentColor have settled it.
  borderHighlight_ = LightenColor(Color(), 100);
  borderShadow_ = DarkenColor(Color(), 50);
  FrameChanged();
}

// Children keep their own enabled state across a disable/enable round of the panel.
void TBrelCustomPanel::EnabledChanged() {
  Invalidate();
  if (!Enabled()) {
    for (int i = 0; i < ControlCount(); ++i) {
      vcl::TControl* child = Controls(i);
      // The state has to be recorded before the next line overwrites it.
      childEnabled_[child] = child->Enabled();
      child->SetEnabled(false);
    }
    return;
  }
  for (int i = 0; i < ControlCount(); ++i) {
    vcl::TControl* child = Controls(i);
    auto it = childEnabled_.find(child);
    // A child with no entry, such as one added while the panel was disabled, is enabled; one
    // recorded as disabled is left alone.
    if (it == childEnabled_.end() || it->second) child->SetEnabled(true);
  }
  childEnabled_.clear();
}

void TBrelCustomPanel::ShrinkByFrames(TRect& rect, bool includeBorderWidth) const {
  // BorderWidth comes off all four sides whatever borderSides_ says. With a width of 3, a 185 by
  // 41 client area becomes 3..182 across and 3..38 down, before the frames are taken off.
  if (includeBorderWidth) rect = rect.Inflate(-borderWidth_, -borderWidth_);
  // Outer and inner frame widths add up, but only on the sides chosen in borderSides_.
  for (TFrameStyleEx style : {borderOuter_, borderInner_}) {
    int width = FrameStyleWidth(style, bevelWidth_);
    if (borderSides_ & sdLeft) rect.Left += width;
    if (borderSides_ & sdTop) rect.Top += width;
    if (borderSides_ & sdRight) rect.Right -= width;
    if (borderSides_ & sdBottom) rect.Bottom -= width;
  }
}

TRect TBrelCustomPanel::InnerRect() const {
  TRect rect = ClientRect();
  ShrinkByFrames(rect, true);
  return rect;
}

void TBrelCustomPanel::AdjustClientRect(TRect& rect) const {
  vcl::TCustomControl::AdjustClientRect(rect);
  ShrinkByFrames(rect, true);
}

PanelFrames TBrelCustomPanel::Frames() const {
  PanelFrames f;
  f.outer = borderOuter_;
  f.inner = borderInner_;
  f.sides = borderSides_;
  f.borderWidth = borderWidth_;
  f.bevelWidth = bevelWidth_;
  // A panel that has no parent yet falls back to the button face colour.
  f.parentColor = Parent() ? Parent()->Color() : vcl::clBtnFace;
  f.color = Color();
  f.flatColor = ShiftColorLightness(flatColor_, flatColorAdjustment_);
  f.borderShadow = borderShadow_;
  f.borderHighlight = borderHighlight_;
  f.borderColor = borderColor_;
  f.seeThrough = transparent_ || HasPicture();
  return f;
}

void TBrelCustomPanel::Paint() {
  TCanvas& canvas = *Canvas();
  // The BorderWidth band starts out in the panel's colour on every side; the frames then go over it.
  TRect band = ClientRect();
  // Leaves BorderWidth out, so the band drawn next lies just inside the space of both frames.
  ShrinkByFrames(band, false);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  DrawFrameLines(canvas, TRect{band.Left, band.Top, band.Right, band.Bottom}, Color(), AllSides, borderWidth_,
                 Color());
  TRect inner = DrawPanelFrames(canvas, ClientRect(), Frames());
  PaintBackground(canvas, inner);
  if (showGrid_) PaintGrid(canvas, inner);
  // With a clear brush the caption text does not fill the area behind its letters.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  PaintCaption(inner);
  // Comes last, so a handler draws over everything the panel painted itself.
  if (OnPaint) OnPaint(this);
}

// The picture is the erased background; an opaque panel then paints its gradient over it, or its colour
// when it has no picture.
void TBrelCustomPanel::PaintBackground(TCanvas& canvas, const TRect& rect) {
  if (HasPicture()) PaintPicture(canvas, rect);
  if (transparent_) return;  // the parent, painted first, shows through
  if (useGradients_) {
    DrawGradientBackground(canvas, rect, gradientDirection_, gradientColorStart_, gradientColorStop_);
  } else if (!HasPicture()) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);
  }
}

void TBrelCustomPanel::PaintPicture(TCanvas& canvas, const TRect& rect) {
  // Callers must have checked HasPicture(), because the graphic is dereferenced without a test.
  vcl::TGraphic& graphic = *backgroundPicture_->Graphic();
  if (backgroundOptions_ & poStretch) {
    vcl::StretchDraw(canvas, rect, graphic);
    return;
  }
  // An unstretched picture may not cover the whole area. An opaque panel whitens the area first,
  // while a transparent one leaves the parent visible around the picture.
  if (!transparent_) {
    canvas.Brush().SetColor(vcl::clWhite);
    canvas.FillRect(rect);
  }
  vcl::Draw(canvas, rect.Left, rect.Top, graphic);
}

bool TBrelCustomPanel::ReadLayoutProperty(std::string_view path, const vcl::LayoutValue& value) {
  // The obsolete name is tested first; a match reports the property as handled and the inherited
  // reader never sees it.
  return TBrelOldPropReader::Discard(path, {"FrameSides"}) || vcl::TCustomControl::ReadLayoutProperty(path, value);
}

void TBrelCustomPanel::PaintGrid(TCanvas& canvas, TRect rect) {
  int width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
  // A cell size of zero or less yields no columns, which also avoids dividing by zero. A width of
  // 185 with cells of 8 gives 23 columns.
  int columns = gridXSize_ > 0 ? width / gridXSize_ : 0;
  int rows = gridYSize_ > 0 ? height / gridYSize_ : 0;
  // Indexes start at 1 and mark the last pixel of each cell: with cells of 8, column 1 is at Left
  // + 7 and column 23 at Left + 183.
  auto column = [&](int i) { return rect.Left + gridXSize_ * i - 1; };
  auto row = [&](int j) { return rect.Top + gridYSize_ * j - 1; };
  if (gridStyle_ == gsDots) {
    for (int i = 1; i <= columns; ++i)
      for (int j = 1; j <= rows; ++j) canvas.SetPixel(column(i), row(j), gridColor_);
    return;
  }
  // Dotted lines set every second pixel, starting one past the line's start.
  int step = gridStyle_ == gsDottedLines ? 2 : 1;
  int first = gridStyle_ == gsDottedLines ? 1 : 0;
  for (int i = 1; i <= columns; ++i)
    for (int y = rect.Top + first; y < rect.Bottom; y += step) canvas.SetPixel(column(i), y, gridColor_);
  for (int j = 1; j <= rows; ++j)
    for (int x = rect.Left + first; x < rect.Right; x += step) canvas.SetPixel(x, row(j), gridColor_);
}

void TBrelCustomPanel::PaintCaption(TRect rect) {
  const std::string& text = Caption();
  if (text.empty()) return;
  TCanvas& canvas = *Canvas();
  canvas.Font().Assign(Font());
  rect = rect.Offset(1, 0);
  unsigned flags = vcl::AlignmentFlags(alignment_) | vcl::DT_WORDBREAK;
  TRect measured = rect;
  // Measures into a copy, so rect keeps its full width for the horizontal alignment of the real
  // drawing.
  vcl::DrawText(canvas, text, measured, flags | vcl::DT_CALCRECT);
  int height = measured.Bottom - measured.Top;
  // For a rectangle from 0 to 41 and text 13 high, the top becomes (0 + 41 - 13) / 2 = 14. avTop
  // needs no change, and avBottom leaves one pixel below the text.
  if (alignmentVertical_ == avCenter) rect.Top = (rect.Top + rect.Bottom - height) / 2;
  if (alignmentVertical_ == avBottom) rect.Top = rect.Bottom - height - 1;
  if (!Enabled()) {
    // A disabled caption looks engraved: a highlight copy one pixel right and down goes first,
    // then the shadow-coloured text covers it at the normal place.
    TRect raised = rect.Offset(1, 1);
    canvas.Font().SetColor(vcl::clBtnHighlight);
    vcl::DrawText(canvas, text, raised, flags);
    canvas.Font().SetColor(vcl::clBtnShadow);
  }
  vcl::DrawText(canvas, text, rect, flags);
}

vcl::TEventSlot TBrelCustomPanel::FindEvent(std::string_view name) {
  vcl::TEventSlot slot = vcl::FindEventSlot(name, {{"OnPaint", &OnPaint},
                                                   {"OnDockDrop", &OnDockDrop},
                                                   {"OnDragDrop", &OnDragDrop},
                                                   {"OnDragOver", &OnDragOver},
                                                   {"OnEndDrag", &OnEndDrag},
                                                   {"OnStartDrag", &OnStartDrag},
                                                   {"OnDockOver", &OnDockOver},
                                                   {"OnEndDock", &OnEndDock},
                                                   {"OnStartDock", &OnStartDock},
                                                   {"OnUnDock", &OnUnDock},
                                                   {"OnGetSiteInfo", &OnGetSiteInfo},
                                                   {"OnConstrainedResize", &OnConstrainedResize}});
  // An empty slot means the name is not in this table, so the inherited events are searched.
  return std::holds_alternative<std::monostate>(slot) ? vcl::TCustomControl::FindEvent(name) : slot;
}

const vcl::TComponentClass& TBrelCustomPanel::StaticClass() {
  // Built on the first call, so linking to the parent class does not depend on the order in which
  // source files initialise their statics.
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TBrelCustomPanel>("TBrelCustomPanel", &vcl::TCustomControl::StaticClass());
  return cls;
}

const vcl::TComponentClass& TBrelPanel::StaticClass() {
  // Names TBrelCustomPanel as parent, so the class chain matches the C++ inheritance.
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TBrelPanel>("TBrelPanel", &TBrelCustomPanel::StaticClass());
  return cls;
}

}  // namespace controls
