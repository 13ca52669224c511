#pragma once
// TBrelPanel: the kit's container. A flat colour (or gradient, or background picture), frame lines on
// chosen sides, a BorderWidth band of BorderColor, an optional caption and design grid. The frames and the
// band lie outside the area where children are aligned and clients are docked. As a dock site it puts a
// caption bar over each docked client (TBrelPanelDockManager).

#include <map>
#include <memory>

#include "controls/frame_drawing.h"
#include "controls/gradient.h"
#include "vcl/controls/alignment.h"
#include "vcl/kernel/cursor.h"
#include "vcl/controls/custom_control.h"
#include "vcl/graphics/picture.h"

namespace controls {

class TBrelFrameController;

enum TAlignmentVertical : uint8_t { avTop, avCenter, avBottom };
enum TBrelGridStyle : uint8_t { gsDots, gsDottedLines, gsSolidLines };
enum TBrelPicOption : uint8_t { poStretch = 1 };
using TBrelPicOptions = uint8_t;
enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TDragKind : uint8_t { dkDrag, dkDock };
enum TDragMode : uint8_t { dmManual, dmAutomatic };

class TBrelCustomPanel : public vcl::TCustomControl {
public:
  explicit TBrelCustomPanel(vcl::TComponent* owner);
  ~TBrelCustomPanel() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TBrelCustomPanel>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  vcl::TEventSlot FindEvent(std::string_view name) override;

#define M7_PANEL_VALUE(Type, Name, field)             \
  Type Name() const { return field; }                  \
  void Set##Name(Type value) { ChangeFrame(field, value); }
  M7_PANEL_VALUE(int, BevelWidth, bevelWidth_)
  M7_PANEL_VALUE(int, BorderWidth, borderWidth_)
  M7_PANEL_VALUE(TFrameStyleEx, BorderInner, borderInner_)
  M7_PANEL_VALUE(TFrameStyleEx, BorderOuter, borderOuter_)
  M7_PANEL_VALUE(TSides, BorderSides, borderSides_)
  M7_PANEL_VALUE(vcl::TColor, BorderColor, borderColor_)
  M7_PANEL_VALUE(vcl::TColor, BorderHighlight, borderHighlight_)
  M7_PANEL_VALUE(vcl::TColor, BorderShadow, borderShadow_)
  M7_PANEL_VALUE(vcl::TColor, FlatColor, flatColor_)
  M7_PANEL_VALUE(int, FlatColorAdjustment, flatColorAdjustment_)
  M7_PANEL_VALUE(vcl::TColor, GradientColorStart, gradientColorStart_)
  M7_PANEL_VALUE(vcl::TColor, GradientColorStop, gradientColorStop_)
  M7_PANEL_VALUE(TGradientDirection, GradientDirection, gradientDirection_)
  M7_PANEL_VALUE(bool, UseGradients, useGradients_)
  M7_PANEL_VALUE(vcl::TColor, GridColor, gridColor_)
  M7_PANEL_VALUE(TBrelGridStyle, GridStyle, gridStyle_)
  M7_PANEL_VALUE(int, GridXSize, gridXSize_)
  M7_PANEL_VALUE(int, GridYSize, gridYSize_)
  M7_PANEL_VALUE(bool, ShowGrid, showGrid_)
  M7_PANEL_VALUE(vcl::TAlignment, Alignment, alignment_)
  M7_PANEL_VALUE(TAlignmentVertical, AlignmentVertical, alignmentVertical_)
  M7_PANEL_VALUE(TBrelPicOptions, BackgroundOptions, backgroundOptions_)
  M7_PANEL_VALUE(bool, ThemeAware, themeAware_)
#undef M7_PANEL_VALUE
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  // A panel aligned to the bottom keeps its bottom edge when its height changes, one aligned to the right
  // its right edge when its width changes: it keeps its place among the panels aligned to that edge.
  void SetBounds(int left, int top, int width, int height) override;
  bool FullRepaint() const { return fullRepaint_; }
  void SetFullRepaint(bool value) { fullRepaint_ = value; }
  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }
  bool ShowDockClientCaptions() const { return showDockClientCaptions_; }
  void SetShowDockClientCaptions(bool value) { showDockClientCaptions_ = value; }
  // With AutoSize the panel takes the extent of its visible children (frames included).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  vcl::TPicture& BackgroundPicture() { return *backgroundPicture_; }
  // Kept for layouts: text here always reads left to right, and the pointer never drags the panel.
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode value) { biDiMode_ = value; }
  vcl::TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(vcl::TCursor value) { dragCursor_ = value; }
  TDragKind DragKind() const { return dragKind_; }
  void SetDragKind(TDragKind value) { dragKind_ = value; }
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode value) { dragMode_ = value; }

  TBrelFrameController* FrameController() const { return frameController_; }
  void SetFrameController(TBrelFrameController* controller);
  // Takes the controller's framing when it makes frames visible.
  virtual void ApplyFrameController();

  // The rectangle inside the frames (and the BorderWidth band when asked).
  void ShrinkByFrames(vcl::TRect& rect, bool includeBorderWidth) const;
  vcl::TRect InnerRect() const;

  // The old FrameSides of stored layouts is read and dropped.
  bool ReadLayoutProperty(std::string_view path, const vcl::LayoutValue& value) override;

  vcl::TNotifyEvent OnPaint;
  // Raised once a client has docked here, with the drop point.
  vcl::TDockDropEvent OnDockDrop;
  // Published for layouts; the platform starts no drag by the pointer, so these are not raised.
  vcl::TDragDropEvent OnDragDrop;
  vcl::TDragOverEvent OnDragOver;
  vcl::TEndDragEvent OnEndDrag;
  vcl::TStartDragEvent OnStartDrag;
  vcl::TDockOverEvent OnDockOver;
  vcl::TEndDragEvent OnEndDock;
  vcl::TStartDockEvent OnStartDock;
  vcl::TUnDockEvent OnUnDock;
  vcl::TGetSiteInfoEvent OnGetSiteInfo;
  vcl::TConstrainedResizeEvent OnConstrainedResize;

protected:
  void AdjustClientRect(vcl::TRect& rect) const override;
  void AlignControls(vcl::TControl* control, vcl::TRect& rect) override;
  // The size AutoSize gives; refused while a client is being docked.
  virtual bool CanAutoSize(int& newWidth, int& newHeight);
  std::unique_ptr<vcl::TDockTree> CreateDockManager() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  void Paint() override;
  virtual void PaintCaption(vcl::TRect rect);
  virtual void PaintGrid(vcl::TCanvas& canvas, vcl::TRect rect);

private:
  template <class T>
  void ChangeFrame(T& field, T value) {
    if (field == value) return;
    field = value;
    FrameChanged();
  }
  void FrameChanged();
  void EnabledChanged();
  PanelFrames Frames() const;
  bool HasPicture() const { return backgroundPicture_->Graphic() && !backgroundPicture_->Graphic()->Empty(); }
  void PaintBackground(vcl::TCanvas& canvas, const vcl::TRect& rect);
  void PaintPicture(vcl::TCanvas& canvas, const vcl::TRect& rect);
  void DockClientArriving(vcl::TMessage& message);
  void SizeToDockRect(const vcl::TRect& dockRect);

  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TFrameStyleEx borderInner_ = fsNone;
  TFrameStyleEx borderOuter_ = fsNone;
  TSides borderSides_ = AllSides;
  vcl::TColor borderColor_ = 9342606;
  vcl::TColor borderHighlight_ = vcl::clBtnHighlight;
  vcl::TColor borderShadow_ = vcl::clBtnShadow;
  vcl::TColor flatColor_ = vcl::clBtnShadow;
  int flatColorAdjustment_ = 30;
  vcl::TColor gradientColorStart_ = vcl::clWhite;
  vcl::TColor gradientColorStop_ = vcl::clBtnFace;
  TGradientDirection gradientDirection_ = gdHorizontalEnd;
  bool useGradients_ = false;
  vcl::TColor gridColor_ = vcl::clBtnShadow;
  TBrelGridStyle gridStyle_ = gsDots;
  int gridXSize_ = 8;
  int gridYSize_ = 8;
  bool showGrid_ = false;
  vcl::TAlignment alignment_ = vcl::taCenter;
  TAlignmentVertical alignmentVertical_ = avCenter;
  TBrelPicOptions backgroundOptions_ = 0;
  bool themeAware_ = true;
  bool transparent_ = false;
  bool fullRepaint_ = true;
  bool locked_ = false;
  bool showDockClientCaptions_ = true;
  bool autoSize_ = false;
  bool docking_ = false;
  TBiDiMode biDiMode_ = bdLeftToRight;
  vcl::TCursor dragCursor_ = vcl::crDrag;
  TDragKind dragKind_ = dkDrag;
  TDragMode dragMode_ = dmManual;
  TBrelFrameController* frameController_ = nullptr;
  std::unique_ptr<vcl::TPicture, vcl::Freer> backgroundPicture_;
  // Per child: whether it was enabled when the panel was disabled.
  std::map<vcl::TControl*, bool> childEnabled_;
};

class TBrelPanel : public TBrelCustomPanel {
public:
  using TBrelCustomPanel::TBrelCustomPanel;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace controls
