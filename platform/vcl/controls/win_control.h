#pragma once
// TWinControl: a control that holds other controls, can take the keyboard focus and has a window of the
// platform (created on demand, destroyed with the control). Messages sent to the window reach the
// control's WndProc, so handlers registered by number see them.

#include <memory>
#include <vector>

#include "vcl/controls/control.h"
#include "win/types.h"

namespace vcl {

class TDockTree;
struct TDragDockObject;

// What the window is made from (CreateParams fills it before CreateWnd).
struct TCreateParams {
  std::string Caption;
  win::DWORD Style = 0;
  win::DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  win::HWND WndParent = 0;
  std::string WinClassName;
};

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TWinControl>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  // Children, bottom of the z-order first.
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;  // rtl::EOutOfRange outside 0..ControlCount-1
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // control is this one or lies below it.
  bool ContainsControl(const TControl* control) const;
  // Moves control to position index of the z-order (clamped).
  void SetChildZOrder(TControl* control, int index);

  // Alignment: alTop, alBottom, alLeft, alRight, alClient in turn, each group by position.
  TPadding& Padding() { return padding_; }
  void DisableAlign() { ++alignLevel_; }
  void EnableAlign();
  bool AlignDisabled() const { return alignLevel_ > 0; }
  void Realign() { AlignControl(nullptr); }

  // Focus. While a layout is read, TabOrder values are kept and the children put in their order once
  // the layout is loaded, as the orders may come in any sequence (2, 1, 0).
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  // The windowed children in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next (or previous) focusable control after current among this one's descendants, wrapping.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) const;
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  // Docking (see docking.h). A dock site that uses a dock manager lets it lay out and frame its dock
  // clients.
  bool DockSite() const { return dockSite_; }
  void SetDockSite(bool value);
  bool UseDockManager() const { return useDockManager_; }
  void SetUseDockManager(bool value);
  TDockTree* DockManager() const { return dockManager_.get(); }
  int DockClientCount() const { return static_cast<int>(dockClients_.size()); }
  TControl* DockClients(int index) const;  // rtl::EOutOfRange outside 0..DockClientCount-1
  // Sends CM_DOCKCLIENT for source; its default handling docks source.Control here.
  void DockDrop(TDragDockObject& source);
  // Painting here is always off-screen; the flag is kept for what asks for it.
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }

  // Window
  win::HWND Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  void HandleNeeded() { Handle(); }
  void DestroyHandle();
  // A new window in place of the current one (when there is one).
  void RecreateWnd();
  // A window of another kind that holds this parentless control.
  win::HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(win::HWND window);

  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetText(const std::string& text) override;
  void BringToFront() override;
  TPoint ClientOrigin() const override;
  void SendToBack() override;
  void Loaded() override;
  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void Invalidate() override;
  // Paints the control at (x, y) of canvas: its background in its colour, itself, then its visible
  // children in z-order (windowless ones below windowed ones), each clipped to its bounds.
  void PaintTo(TCanvas& canvas, int x, int y);
  void Update() override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  // Keys as the control sees them; the form sees them first when its KeyPreview is on. True when the key
  // was consumed (zeroed by a handler).
  bool DoKeyDown(uint16_t& key, TShiftState shift);
  bool DoKeyPress(char32_t& key);
  bool DoKeyUp(uint16_t& key, TShiftState shift);

protected:
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void DoEnter();
  virtual void DoExit();
  // Keys (Tab, Enter, Escape, arrows) the control handles itself rather than the form's navigation.
  virtual bool WantsKey(uint16_t key) const;

  // Lays out the children within rect (the client area less the padding).
  virtual void AlignControls(TControl* control, TRect& rect);
  virtual void AdjustClientRect(TRect& rect) const;
  // Whether AlignControls places or measures every child, not only the aligned ones, so that any
  // child's new bounds or visibility call for a new layout.
  virtual bool PlacesEveryChild() const { return false; }
  // Paints what lies outside the client area (scroll bars) after the client area and the children,
  // clipped to the bounds.
  virtual void PaintNonClient(TCanvas&) {}
  void AlignControl(TControl* control);
  void BoundsChanged(bool sizeChanged) override;

  virtual void CreateParams(TCreateParams& params);
  virtual void CreateHandle();
  // A message for every windowed child until one sets Result non-zero.
  void Broadcast(TMessage& message);
  // The dock manager of a site that is to use one; the base makes a TDockTree.
  virtual std::unique_ptr<TDockTree> CreateDockManager();

private:
  friend class TControl;
  friend class TDockTree;  // lays clients out in the area AdjustClientRect leaves
  friend win::LRESULT ControlWindowProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
  void NotifyChildren(win::UINT msg);
  void HandleKeyMessage(TMessage& message);
  void HandleWindowPosChanged(TMessage& message);
  void HandleSetText(TMessage& message);
  void HandlePaint(TMessage& message);
  void ApplyShowState();
  void RemoveFocus();
  void PlaceInTabList(int order);
  // The children with a layout's TabOrder moved to those places, in ascending order (the framework's
  // fix-up after loading: an order beyond the children's count is left alone).
  void PlaceLoadedTabOrders();
  std::vector<TControl*> AlignedGroup(TControl* control, TAlign align) const;
  void UpdateDockManager();
  bool ManagesDocking() const { return dockSite_ && useDockManager_ && dockManager_; }
  void DockClient(TMessage& message);
  void ForgetDockClient(TControl* control);
  void LayoutDockClients();
  void PaintDockSite(TCanvas& canvas);
  // The background, the control itself and its children, clipped to the client area.
  void PaintClientArea(TCanvas& canvas);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  int loadedTabOrder_ = -1;  // the layout's TabOrder, until the parent has placed it
  TPadding padding_;
  int alignLevel_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
  bool tabStop_ = false;
  win::HWND handle_ = 0;
  win::HWND parentWindow_ = 0;
  bool paintPending_ = false;
  bool dockSite_ = false;
  bool useDockManager_ = false;
  bool doubleBuffered_ = false;
  std::unique_ptr<TDockTree> dockManager_;
  std::vector<TControl*> dockClients_;
};

}  // namespace vcl
