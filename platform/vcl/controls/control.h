#pragma once
// TControl: a visual element inside a TWinControl parent. Bounds are relative to the parent's client
// area. Alignment, anchors, margins and constraints shape the bounds; colour and font can follow the
// parent's; messages reach the control through Perform and its virtual WndProc, which dispatches by
// number (handlers registered with SetMessageHandler, then DefaultHandler).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "vcl/graphics/color.h"
#include "vcl/kernel/component.h"
#include "vcl/kernel/cursor.h"
#include "vcl/kernel/enum_set.h"
#include "vcl/kernel/events.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/geometry.h"
#include "vcl/controls/margins.h"
#include "vcl/kernel/message.h"
#include "vcl/controls/size_constraints.h"
#include "win/types.h"

namespace vcl {

class TCanvas;
class TWinControl;
class TCustomForm;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = EnumSet<TAnchorKind>;

enum TControlStyleItem : uint8_t {
  csAcceptsControls,
  csCaptureMouse,
  csClickEvents,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csNoStdEvents,
};
using TControlStyle = EnumSet<TControlStyleItem>;

// A control placed where it cannot be (itself or its own child as parent).
class EInvalidOperation : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

class TControl : public TComponent {
public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TControl>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  // Parent
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // The form that holds the control (the control itself when it is one), or null.
  TCustomForm* ParentForm() const;
  bool HasParent() const { return parent_ != nullptr; }

  // Bounds
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
  // There is no non-client area: the client area is the whole control.
  virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
  int ClientWidth() const { return ClientRect().Right; }
  int ClientHeight() const { return ClientRect().Bottom; }
  void SetClientWidth(int value) { SetWidth(width_ - ClientWidth() + value); }
  void SetClientHeight(int value) { SetHeight(height_ - ClientHeight() + value); }
  // Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint point) const;
  TPoint ScreenToClient(TPoint point) const;
  // Top of the z-order among the parent's controls / bottom of it.
  virtual void BringToFront();
  virtual void SendToBack();

  // Alignment and anchors
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  TMargins& Margins() { return margins_; }
  const TMargins& Margins() const { return margins_; }
  bool AlignWithMargins() const { return alignWithMargins_; }
  void SetAlignWithMargins(bool value);
  TSizeConstraints& Constraints() { return constraints_; }
  // Called by the parent while it lays out its children: bounds without re-aligning or anchor updates.
  void PlaceByParent(int left, int top, int width, int height);
  // The parent's client size changed from the one the anchors were recorded against: move or stretch.
  void ApplyAnchors(int parentWidth, int parentHeight);
  void UpdateAnchorRules();

  // State
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents.
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // Enabled, and so are all its parents.
  bool IsEnabled() const;

  // Appearance
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  TFont& Font() { return *font_; }
  const TFont& Font() const { return *font_; }
  void SetFont(const TFont& font) { font_->Assign(font); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& text) { SetText(text); }
  const std::string& Text() const { return text_; }
  virtual void SetText(const std::string& text);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TComponent* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TComponent* menu);
  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle style) { controlStyle_ = style; }
  void SetName(const std::string& name) override;

  // Messages
  win::LRESULT Perform(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
  // Where Perform and the window send messages first: WndProc unless replaced. Whoever replaces it to
  // watch the control's messages passes each one on to the procedure it replaced.
  using TWndMethod = std::function<void(TMessage&)>;
  TWndMethod WindowProc();
  void SetWindowProc(TWndMethod proc);  // empty: WndProc again
  void MainWndProc(TMessage& message);
  virtual void WndProc(TMessage& message);
  // Runs the handler registered for the message's number, else DefaultHandler.
  void Dispatch(TMessage& message);
  // A handler for one message number (replaces an earlier one); an empty handler removes it.
  void SetMessageHandler(win::UINT msg, std::function<void(TMessage&)> handler);
  virtual void DefaultHandler(TMessage& message);

  // Docking: target (a dock site) takes the control among its dock clients through CM_DOCKCLIENT; null
  // undocks it. Re-parenting undocks as well.
  void ManualDock(TWinControl* target);
  // The dock site that holds the control, or null.
  TWinControl* HostDockSite() const;

  // Painting: a dirty flag and a paint request to whoever paints.
  virtual void Invalidate();
  virtual void Update() {}
  void Repaint() {
    Invalidate();
    Update();
  }
  // Paints the control itself on canvas, whose origin is the control's top-left corner and whose
  // clipping is the control's area; the base paints nothing.
  virtual void PaintControl(TCanvas&) {}
  bool NeedsPaint() const { return needsPaint_; }
  void ClearNeedsPaint() { needsPaint_ = false; }

  void Loaded() override;

  // Events
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TContextPopupEvent OnContextPopup;

  // What the events stand for; descendants extend these.
  virtual void Click();
  virtual void DblClick();

protected:
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, int x, int y);
  virtual void DoContextPopup(TPoint mousePos, bool& handled);
  virtual void Resize();
  virtual bool CanResize(int& newWidth, int& newHeight);
  // The bounds changed (by any route); the base re-aligns the parent and fires Resize on a new size.
  virtual void BoundsChanged(bool sizeChanged);
  // The parent's colour or font changed; controls that follow it copy it.
  virtual void ParentColorChanged();
  virtual void ParentFontChanged();
  virtual void FontChanged();
  // Stores new bounds without side effects; true when they differ.
  bool StoreBounds(int left, int top, int width, int height);

  friend class TWinControl;
  TWinControl* parent_ = nullptr;

private:
  bool HandleMouseMessage(TMessage& message);
  void HandleContextMenu(TMessage& message);
  void MouseButtonDown(TMouseButton button, TMessage& message, bool doubleClick);
  void MouseButtonUp(TMouseButton button, TMessage& message);
  void RequestParentRealign();

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  TRect anchorRect_{};          // bounds when the anchors were recorded
  TPoint anchorParentSize_{};   // the parent's client size then
  bool anchorsRecorded_ = false;
  TMargins margins_;
  bool alignWithMargins_ = false;
  TSizeConstraints constraints_;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  std::string text_;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  TComponent* popupMenu_ = nullptr;
  TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  bool needsPaint_ = false;
  bool clickPending_ = false;
  std::map<win::UINT, std::function<void(TMessage&)>> messageHandlers_;
  TWndMethod windowProc_;

protected:
  void Notification(TComponent* component, TOperation operation) override;
};

}  // namespace vcl
