/*
 * Runs a form's life: registration with Screen, layout and OnCreate, showing and hiding, focus,
 * the modal loop, closing and release. Changes of visibility pass through SetVisible, which
 * positions the form, fires OnShow or OnHide and lets ShowingChanged move the active form and the
 * focus. ModalResult links the closing paths: Close and Esc on a modal form merely set it, and the
 * loop in ShowModal then lets CloseModal accept or reject it. Focus state is the pair
 * activeControl_ and entered_, which must change together, since a control that is merely
 * remembered has had no enter event yet.
 */
#include "vcl/controls/form.h"

#include <algorithm>
#include <vector>

#include "rtl/scoped_flag.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "vcl/kernel/shift_state.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"

namespace vcl {

namespace {

TLayoutLoader layoutLoader = nullptr;
// A function-local static is built on first use, so a hook may be set even while other files'
// globals are being initialised.
TModalHook& ModalHook() {
  static TModalHook hook;
  return hook;
}

constexpr uintptr_t kScMove = 0xF010;  // WM_SYSCOMMAND: move the window

// A form disabled for a modal one may have been freed meanwhile.
bool StillExists(const TCustomForm* form) {
  // Compares addresses and does not dereference form, so a dangling pointer may be passed. It
  // relies on forms joining the screen's list in their constructor and leaving it on destruction.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    if (Screen->Forms(i) == form) return true;
  }
  return false;
}

}  // namespace

void SetLayoutLoader(TLayoutLoader loader) { layoutLoader = loader; }
TLayoutLoader GetLayoutLoader() { return layoutLoader; }
void SetModalHook(TModalHook hook) { ModalHook() = std::move(hook); }

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // The qualified call bypasses this class's SetVisible, so a form under construction runs no hide
  // handling and leaves the active form alone.
  TControl::SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  // BeforeDestruction takes both steps too; they are repeated for a form destroyed without it,
  // which would otherwise stay in the screen's list.
  Destroying();
  Screen->RemoveForm(this);
}

const TComponentClass& TCustomForm::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TCustomForm>("TCustomForm", &TWinControl::StaticClass());
  return cls;
}

const TComponentClass& TForm::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TForm>("TForm", &TCustomForm::StaticClass());
  return cls;
}

TEventSlot TCustomForm::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnCreate", &OnCreate},
                                         {"OnShow", &OnShow},
                                         {"OnHide", &OnHide},
                                         {"OnActivate", &OnActivate},
                                         {"OnDeactivate", &OnDeactivate},
                                         {"OnDestroy", &OnDestroy},
                                         {"OnPaint", &OnPaint},
                                         {"OnClose", &OnClose},
                                         {"OnCloseQuery", &OnCloseQuery}});
  return std::holds_alternative<std::monostate>(slot) ? TWinControl::FindEvent(name) : slot;
}

void TCustomForm::AfterConstruction() {
  TWinControl::AfterConstruction();
  // The layout is applied before OnCreate fires, so the handler finds the form with its layout in
  // place.
  LoadLayout();
  DoCreate();
}

void TCustomForm::BeforeDestruction() {
  // Leaving the list before OnDestroy means that a handler walking Screen->Forms does not meet
  // this form. DoDestroy is virtual and so runs here: from the destructor, overrides in derived
  // classes would no longer be reached.
  Destroying();
  Screen->RemoveForm(this);
  DoDestroy();
  TWinControl::BeforeDestruction();
}

void TCustomForm::LoadLayout() {
  if (layoutLoader) layoutLoader(*this);
}

void TCustomForm::DoCreate() {
  // Set before the handler runs, so a form whose OnCreate throws still counts as created for
  // DoDestroy.
  created_ = true;
  if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
  if (!created_ || destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy(this);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // CreateParams turns the style into window flags, so an existing window has to be made anew.
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  formStyle_ = style;
  RecreateWnd();
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // An embedded form keeps the child style from the base class; the border flags below are for
  // top-level windows.
  if (Parent() || ParentWindow()) return;
  params.WndParent = Application->Handle();
  params.Style &= ~(win::WS_CHILD | win::WS_POPUP | win::WS_TABSTOP);
  switch (borderStyle_) {
    case bsNone: params.Style |= win::WS_POPUP; break;
    // A dialog gets its system menu whatever BorderIcons holds; the other captioned styles get
    // theirs below if biSystemMenu is set.
    case bsDialog: params.Style |= win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU; break;
    case bsSizeable:
    case bsSizeToolWin: params.Style |= win::WS_CAPTION | win::WS_THICKFRAME; break;
    default: params.Style |= win::WS_CAPTION | win::WS_BORDER; break;
  }
  if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) params.ExStyle |= win::WS_EX_TOOLWINDOW;
  if (borderIcons_.Contains(biSystemMenu) && borderStyle_ != bsNone) params.Style |= win::WS_SYSMENU;
  if (formStyle_ == fsStayOnTop) params.ExStyle |= win::WS_EX_TOPMOST;
  if (alphaBlend_) params.ExStyle |= win::WS_EX_LAYERED;
}

void TCustomForm::SetWindowState(TWindowState state) {
  if (state == windowState_) return;
  // Saved just when leaving wsNormal: going from normal to maximized to minimized and back to
  // normal still returns to the first bounds, not the maximized ones.
  if (windowState_ == wsNormal) restoreBounds_ = BoundsRect();
  windowState_ = state;
  if (state == wsMaximized) {
    SetBoundsRect(Screen->WorkAreaRect());
  } else if (state == wsNormal) {
    SetBoundsRect(restoreBounds_);
  }
  if (HandleAllocated() && Visible()) {
    int command = state == wsMaximized ? win::SW_MAXIMIZE : state == wsMinimized ? win::SW_MINIMIZE : win::SW_RESTORE;
    win::ShowWindow(Handle(), command);
  }
}

bool TCustomForm::Active() const { return Screen->ActiveForm() == this; }

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TCustomForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    ApplyPosition();
  } else {
    // OnHide runs while Visible() is still true; the flag changes after it.
    DoHide();
  }
  TWinControl::SetVisible(visible);
  // OnShow runs with the form visible, as on the system, so that it can give a control the focus.
  if (visible) DoShow();
  // Must follow DoShow, so that a focus set in OnShow is kept. ShowingChanged reads Visible()
  // afresh, since the handler may have hidden the form again.
  ShowingChanged();
}

void TCustomForm::ShowingChanged() {
  if (Visible()) {
    Screen->SetActiveForm(this);
    EnterActiveControl();
  } else if (Active()) {
    // The last other visible form in the screen's list becomes active, or none. Enabled() is not
    // tested, because ShowModal hides its form before it enables the others again.
    TCustomForm* next = nullptr;
    for (int i = Screen->FormCount() - 1; i >= 0 && !next; --i) {
      TCustomForm* f = Screen->Forms(i);
      if (f != this && f->Visible()) next = f;
    }
    Screen->SetActiveForm(next);
  }
}

void TCustomForm::DoShow() {
  if (!OnShow) return;
  const rtl::ScopedFlag running(showHandlerRunning_);
  OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::ApplyPosition() {
  TCustomForm* centre = nullptr;
  switch (position_) {
    case poOwnerFormCenter:
      centre = dynamic_cast<TCustomForm*>(Owner());
      [[fallthrough]];
    case poMainFormCenter:
      // Reached also when the owner is not a form. With no main form, or when this is the main
      // form, centre stays null and the screen is used.
      if (!centre) centre = Application->MainForm();
      if (centre == this) centre = nullptr;
      break;
    case poScreenCenter:
    case poDesktopCenter:
      break;
    default:
      return;
  }
  int x, y;
  if (centre) {
    // On the screen: a form embedded in another window has its place in that window's client area.
    const TPoint origin = centre->ClientOrigin();
    // A form 320 wide over a client area starting at 100, in a form 800 wide, gets x = 100 + (800
    // - 320) / 2 = 340.
    x = origin.X + (centre->Width() - Width()) / 2;
    y = origin.Y + (centre->Height() - Height()) / 2;
  } else {
    x = (Screen->Width() - Width()) / 2;
    y = (Screen->Height() - Height()) / 2;
  }
  // Kept within the work area (its top left when the form is larger), off the desktop's panels.
  const TRect area = Screen->WorkAreaRect();
  // The outer max wins for a form too large: 1200 wide in an area from 0 to 1000, the inner min
  // gives at most -200 and the max brings it back to 0.
  x = std::max(area.Left, std::min(x, area.Right - Width()));
  y = std::max(area.Top, std::min(y, area.Bottom - Height()));
  SetBounds(x, y, Width(), Height());
}

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (control && (control == this || control->ParentForm() != this || !control->CanFocus())) {
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  }
  if (!Visible() || ComponentState().Contains(csLoading)) {
    // Remembered without events; clearing entered_ makes EnterActiveControl send them when the
    // form shows.
    activeControl_ = control;
    entered_ = false;
    return;
  }
  SetFocusedControl(control);
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
  if (entered_ && control == activeControl_) return;
  TWinControl* common = entered_ ? activeControl_ : nullptr;
  // Climbs from the old control until a parent also holds the new one. Moving from an edit in
  // panel P to one in panel Q exits the edit, then P, and later enters Q, then the other edit; P
  // and Q's shared parents get nothing.
  while (common && common != this && !common->ContainsControl(control)) {
    TWinControl* leaving = common;
    // The parent is read before CM_EXIT is sent, so the climb does not depend on what the handler
    // does to the control.
    common = common->Parent();
    leaving->Perform(CM_EXIT, 0, 0);
  }
  // Exit handlers still see the old ActiveControl; enter handlers see the new one.
  activeControl_ = control;
  entered_ = true;
  std::vector<TWinControl*> chain;
  for (TWinControl* w = control; w && w != this && w != common; w = w->Parent()) chain.push_back(w);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Perform(CM_ENTER, 0, 0);
}

void TCustomForm::EnterActiveControl() {
  // A control entered during OnShow keeps the focus. Otherwise the remembered one is tried, then
  // the first that FindNextControl offers.
  if (activeControl_ && entered_) return;
  TWinControl* target = activeControl_;
  if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true);
  activeControl_ = nullptr;
  entered_ = false;
  if (target) SetFocusedControl(target);
}

void TCustomForm::DefocusControl(TWinControl* control) {
  if (activeControl_ && control->ContainsControl(activeControl_)) {
    activeControl_ = nullptr;
    entered_ = false;
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
  if (modal_) {
    // The modal loop does the closing, so OnCloseQuery and OnClose are not fired here but in
    // CloseModal.
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // Once the close is accepted, the main form ends the application whichever action OnClose chose.
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    SetWindowState(wsMinimized);
  } else {
    Release();
  }
}

void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone) {
    // A refused close resets the result, and the loop in ShowModal goes on.
    modalResult_ = mrNone;
  } else if (action == caFree) {
    // Release only posts a message, so the form is still alive when ShowModal hides it and reads
    // the result.
    Release();
  }
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  // Holds just the forms disabled by this call. If dialog B disabled A and then opens dialog C, C
  // lists B but not A, so A stays disabled when C closes.
  std::vector<TCustomForm*> disabled;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    // Only top-level forms: a form embedded in a control (a page in a dialog) goes with its window.
    if (f != this && f->Parent() == nullptr && f->Visible() && f->Enabled()) disabled.push_back(f);
  }
  for (TCustomForm* f : disabled) f->SetEnabled(false);
  modal_ = true;
  auto restore = [&] {
    modal_ = false;
    for (TCustomForm* f : disabled) {
      if (StillExists(f)) f->SetEnabled(true);
    }
  };
  try {
    Show();
    // Cleared after Show, so a result set in OnShow is dropped, while one set by the hook counts.
    modalResult_ = mrNone;
    if (ModalHook()) ModalHook()(*this);
    for (;;) {
      if (Application->Terminated()) modalResult_ = mrCancel;
      if (modalResult_ != mrNone) {
        CloseModal();
        if (modalResult_ != mrNone) break;
      }
      Application->HandleMessage();
    }
    Hide();
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return modalResult_;
}

// Posting lets the form's methods now on the stack return before the form is freed.
void TCustomForm::Release() { win::PostMessage(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_RELEASE:
      // The form may be gone after Free, hence the return without the base WndProc.
      Free();
      return;
    case CM_DIALOGKEY:
      HandleDialogKey(message);
      return;
    case win::WM_CLOSE:
      Close();
      return;
    case win::WM_SYSCOMMAND:
      // SC_MOVE with any low bits (HTCAPTION and the like): the form follows the pointer.
      if ((message.WParam & 0xFFF0) == kScMove) {
        // 0xF012, for example, masks to 0xF010 and starts a move.
        InputDispatcher().BeginFormMove(*this);
        return;
      }
      break;
  }
  TWinControl::WndProc(message);
}

// Tab moves the focus; the other keys go to the controls (the default and cancel buttons take Enter and
// Esc). An Esc that no control took closes a modal form, as a dialog's Esc does.
void TCustomForm::HandleDialogKey(TMessage& message) {
  if (message.WParam == win::VK_TAB) {
    SelectNext(activeControl_, !KeyboardShiftState().Contains(ssShift), true);
    message.Result = 1;
    return;
  }
  TWinControl::WndProc(message);
  // A nonzero Result means that a control took the key. Setting the result still leads through
  // CloseModal, so OnCloseQuery can refuse.
  if (message.Result == 0 && modal_ && message.WParam == win::VK_ESCAPE && KeyboardShiftState().Empty()) {
    modalResult_ = mrCancel;
    message.Result = 1;
  }
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintControl(TCanvas& canvas) {
  PaintWith(canvas, [this] { Paint(); });
}

TFrame::TFrame(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 320, 240); }

const TComponentClass& TFrame::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TFrame>("TFrame", &TWinControl::StaticClass());
  return cls;
}

void TFrame::AfterConstruction() {
  TWinControl::AfterConstruction();
  // Frames use the same loader as forms but have no OnCreate to fire afterwards.
  if (TLayoutLoader loader = GetLayoutLoader()) loader(*this);
}

}  // namespace vcl
