#include "vcl/display/x11_display.h"

#include <algorithm>
#include <set>
#include <vector>

#include "vcl/controls/find_control.h"
#include "vcl/controls/form.h"
#include "vcl/display/caret_blink.h"
#include "vcl/display/cursor_shapes.h"
#include "vcl/display/event_waker.h"
#include "vcl/display/file_chooser.h"
#include "vcl/display/form_window.h"
#include "vcl/display/input_method.h"
#include "vcl/display/key_input.h"
#include "vcl/display/layered_windows.h"
#include "vcl/display/mouse_input.h"
#include "vcl/display/popup_windows.h"
#include "vcl/display/pump_window.h"
#include "vcl/display/selection_bridge.h"
#include "vcl/display/work_area.h"
#include "vcl/display/xlib.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace vcl::display {

namespace {

// The forms change only while the UI thread handles its messages: the display follows them each time the
// thread goes idle (win::SetIdleHook) rather than on a timer, so that nothing wakes while nothing changes.
constexpr unsigned kNoTick = 0;

// An X error (a window gone before the request reached it, a requestor that left) is no reason to end
// the program, which is what Xlib's own handler does.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool TopLevel(const TCustomForm& form) { return !form.Parent() && !form.ParentWindow(); }

// The top-level form whose window shows form: itself, or the one it is embedded in (a view placed in a
// control's window by its handle); null when it is in none or its place there is hidden.
TCustomForm* ShowingForm(TCustomForm* form) {
  constexpr int kDeepestEmbedding = 16;
  for (int depth = 0; form != nullptr && !TopLevel(*form) && depth < kDeepestEmbedding; ++depth) {
    TWinControl* host = form->Parent() != nullptr ? form->Parent() : FindControl(form->ParentWindow());
    if (host == nullptr || !host->Showing()) return nullptr;
    form = host->ParentForm();
  }
  return form != nullptr && TopLevel(*form) ? form : nullptr;
}

std::vector<TCustomForm*> ScreenForms() {
  std::vector<TCustomForm*> forms;
  for (int i = 0; i < Screen->FormCount(); ++i) forms.push_back(Screen->Forms(i));
  return forms;
}

}  // namespace

// Tells the display when a form with a window is freed.
class X11Display::FormWatcher : public TComponent {
public:
  explicit FormWatcher(X11Display& display) : TComponent(nullptr), display_(display) {}

protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) display_.Forget(component);
  }

private:
  X11Display& display_;
};

X11Display::X11Display(const std::string& displayName)
    : connection_(std::make_unique<XConnection>(displayName)) {
  Display* display = connection_->Get();
  XSetErrorHandler(&IgnoreXError);
  // The window manager may change the work area later (a panel added): the root says so.
  XSelectInput(display, connection_->Root(), PropertyChangeMask);
  ReportScreen(*connection_);
  inputMethod_ = std::make_unique<InputMethod>(display);
  cursors_ = std::make_unique<CursorCache>(display);
  leader_ = XCreateSimpleWindow(display, connection_->Root(), 0, 0, 1, 1, 0, 0, 0);
  selection_ = std::make_unique<SelectionBridge>(*connection_, leader_);
  popups_ = std::make_unique<PopupWindows>(*connection_);
  layered_ = std::make_unique<LayeredWindows>(
      *connection_, [this](win::HWND window, const TRect& area) { return ScreenBeneath(window, area); },
      [this](win::HWND window) { return WindowAbove(window); });
  mouse_ = std::make_unique<MouseInput>();
  keys_ = std::make_unique<KeyInput>(*inputMethod_, [this] { selection_->Fetch(); });
  watcher_ = std::make_unique<FormWatcher>(*this);
  pump_ = std::make_unique<PumpWindow>([this] { Pump(); }, [] {}, kNoTick);
  waker_ = std::make_unique<EventWaker>(connection_->Fd(), pump_->Handle(), PumpWindow::WakeMessage());
  blink_ = std::make_unique<CaretBlink>([this](const CaretArea& caret) { CaretTurned(caret); });
  chooser_ = std::make_unique<FileChooser>(*this);
  Pump();
  win::SetIdleHook([this] { Pump(); });
}

X11Display::~X11Display() {
  win::SetIdleHook(nullptr);
  chooser_.reset();
  blink_.reset();
  waker_.reset();
  pump_.reset();
  for (auto& [form, window] : windows_) {
    form->RemoveFreeNotification(watcher_.get());
    inputMethod_->RemoveWindow(window->Id());
  }
  layered_.reset();
  windows_.clear();
  popups_.reset();
  inputMethod_.reset();
  cursors_.reset();
  if (!connection_->Lost()) XDestroyWindow(connection_->Get(), leader_);
}

Display* X11Display::Connection() const { return connection_->Get(); }

XId X11Display::WindowOf(const TPopupWindow& popup) const { return popups_->WindowOf(popup); }

XId X11Display::WindowOfLayered(win::HWND window) const { return layered_->WindowOf(window); }

XId X11Display::WindowOf(const TCustomForm& form) const {
  auto found = windows_.find(const_cast<TCustomForm*>(&form));
  return found == windows_.end() ? 0 : found->second->Id();
}

XId X11Display::ShowingWindowOf(const TCustomForm& form) const {
  const TCustomForm* showing = ShowingForm(const_cast<TCustomForm*>(&form));
  return showing != nullptr ? WindowOf(*showing) : 0;
}

void X11Display::Pump() {
  if (!connection_->Lost()) {
    try {
      // Any step may find the connection broken (Xlib's exit handler ran): nothing is asked of it then.
      ReadEvents();
      if (!connection_->Lost()) FollowForms();
      // Requests that waited for a reply may have read events meanwhile.
      if (!connection_->Lost() && XEventsQueued(connection_->Get(), QueuedAlready) > 0) ReadEvents();
      if (!connection_->Lost()) XFlush(connection_->Get());
    } catch (...) {
      waker_->Rearm();
      throw;
    }
  }
  if (!connection_->Lost()) {
    waker_->Rearm();
  } else if (!endAsked_) {
    // The waker stays unarmed: a closed socket would wake the loop forever.
    endAsked_ = true;
    Application->Terminate();
  }
}

bool X11Display::ConnectionLost() const { return connection_->Lost(); }

void X11Display::ReadEvents() {
  Display* display = connection_->Get();
  while (!connection_->Lost() && XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (InputMethod::Filter(event)) continue;
    Dispatch(event);
  }
}

void X11Display::FollowForms() {
  for (TCustomForm* form : ScreenForms()) {
    if (connection_->Lost()) return;
    if (TopLevel(*form) && form->Visible()) {
      FormWindow& window = WindowFor(*form);
      if (window.Shown()) {
        window.FollowForm();
      } else if (!form->ShowHandlerRunning()) {
        window.Show(OwnerWindowOf(*form));
      }
    } else if (FormWindow* window = ShownWindowOf(form)) {
      window->Hide();
    }
  }
  if (connection_->Lost()) return;
  FollowActiveForm();
  RepaintChanged();
  if (!connection_->Lost()) selection_->ClaimIfChanged();
}

void X11Display::RepaintChanged() {
  // A popup changes with its form's input or paint (the item under the pointer, the list scrolled).
  bool changed = hadInput_ != nullptr;
  const std::set<TCustomForm*> embeddedChanged = FormsWithEmbeddedChanges();
  for (auto& [form, window] : windows_) {
    if (connection_->Lost()) return;
    if (!window->Shown()) continue;
    if (window->Stale() || form->NeedsPaint() || form == hadInput_ || embeddedChanged.contains(form)) {
      window->Repaint();
      changed = true;
    }
    ShowCursor(*window);
  }
  if (connection_->Lost()) return;
  popups_->Follow(changed);
  if (!connection_->Lost()) layered_->Follow(changed);
  hadInput_ = nullptr;
  if (!connection_->Lost()) FollowCaret();
}

// A form embedded in another's window (a view in the main frame) asks for paint with its own WM_PAINT, which
// the window of the form showing it never sees: the display watches those too, and the window showing such
// a form is painted anew when it asked. Its paint flag is no sign: any rendering of the frame clears it.
std::set<TCustomForm*> X11Display::FormsWithEmbeddedChanges() {
  std::set<TCustomForm*> showing;
  for (TCustomForm* form : ScreenForms()) {
    if (TopLevel(*form)) continue;
    std::shared_ptr<bool>& asked = embeddedAsked_[form];
    if (!asked) {
      asked = std::make_shared<bool>(true);
      WatchPaintRequests(*form, asked);
      form->FreeNotification(watcher_.get());
    }
    if (!*asked || !form->Visible()) continue;
    *asked = false;
    if (TCustomForm* top = ShowingForm(form)) showing.insert(top);
  }
  return showing;
}

// A press on a control of a view embedded in the window (the main frame's view in front) sends the keys to
// that view's focused control; a press on the window's own form, to its own: each form keeps its own
// focused control, and the window's form does not know the view's.
void X11Display::PressedAt(TCustomForm& form, int x, int y) {
  TControl* pressed = TInputDispatcher::ControlAt(form, x, y);
  TCustomForm* holder = pressed != nullptr ? pressed->ParentForm() : nullptr;
  keyForm_ = holder != nullptr && holder != &form && ShowingForm(holder) == &form ? holder : nullptr;
}

// The form whose focused control takes the keys typed in form's window.
TCustomForm& X11Display::KeyForm(TCustomForm& form) const {
  const bool inWindow = keyForm_ != nullptr && keyForm_->Visible() && ShowingForm(keyForm_) == &form;
  return inWindow ? *keyForm_ : form;
}

// What the form windows below the window show of area, the lowest laid first, over the desktop's colour.
Surface X11Display::ScreenBeneath(win::HWND window, const TRect& area) const {
  std::vector<FormWindow*> below;  // the nearest first
  for (win::HWND next = win::GetWindow(window, win::GW_HWNDNEXT); next; next = win::GetWindow(next, win::GW_HWNDNEXT)) {
    if (FormWindow* shown = ShownWindowOfHandle(next)) below.push_back(shown);
  }
  Surface screen(area.Width(), area.Height());
  screen.Clear(clBackground);
  TCanvas canvas(screen);
  for (auto lower = below.rbegin(); lower != below.rend(); ++lower) {
    const TRect& bounds = (*lower)->Bounds();
    canvas.Draw(bounds.Left - area.Left, bounds.Top - area.Top, (*lower)->Picture());
  }
  return screen;
}

XId X11Display::WindowAbove(win::HWND window) const {
  for (win::HWND above = win::GetWindow(window, win::GW_HWNDPREV); above; above = win::GetWindow(above, win::GW_HWNDPREV)) {
    if (FormWindow* shown = ShownWindowOfHandle(above)) return shown->Id();
  }
  return 0;
}

FormWindow* X11Display::ShownWindowOfHandle(win::HWND handle) const {
  for (const auto& [form, window] : windows_) {
    if (window->Shown() && form->HandleAllocated() && form->Handle() == handle) return window.get();
  }
  return nullptr;
}

// On a display the control with the focus has a window, as on the system, so that an edit owns the
// caret (made with its window). The caret's place is known once it was painted; the input method is told
// its foot, in the form's window.
void X11Display::FollowCaret() {
  TWinControl* focused = Screen->ActiveControl();
  if (focused != nullptr && !focused->HandleAllocated()) {
    focused->HandleNeeded();
    focused->Invalidate();  // placed once painted
    return;
  }
  const std::optional<CaretArea> caret = CurrentCaretArea();
  FormWindow* window = caret ? ShownWindowOf(caret->form) : nullptr;
  if (window == nullptr) return;
  const TPoint spot{caret->rect.Left, caret->rect.Bottom};
  if (window->Id() == spotWindow_ && spot == spot_) return;
  spotWindow_ = window->Id();
  spot_ = spot;
  inputMethod_->SetSpot(spotWindow_, spot_);
}

// A blink changes the caret's bar alone: only that part of the window is shown anew, unless the form has
// changed meanwhile.
void X11Display::CaretTurned(const CaretArea& caret) {
  FormWindow* window = ShownWindowOf(caret.form);
  if (window == nullptr || connection_->Lost()) return;
  if (window->Stale() || caret.form->NeedsPaint()) {
    window->Repaint();
  } else {
    window->Repaint(caret.rect);
  }
  XFlush(connection_->Get());
}

std::optional<TPoint> X11Display::InputSpotOf(XId window) const { return inputMethod_->SpotOf(window); }

void X11Display::ShowCursor(FormWindow& window) { window.SetCursor(cursors_->For(CursorOver(window.Form()))); }

void X11Display::FollowActiveForm() {
  TCustomForm* active = Screen->ActiveForm();
  if (active == activeSeen_) return;
  activeSeen_ = active;
  if (FormWindow* window = ShownWindowOf(active)) RequestFocus(*window);
}

void X11Display::RequestFocus(FormWindow& window) {
  XRaiseWindow(connection_->Get(), window.Id());
  focusPending_ = &window.Form();
  TakeFocusWhenViewable(window);
}

void X11Display::TakeFocusWhenViewable(FormWindow& window) {
  if (focusPending_ != &window.Form() || !window.Viewable()) return;
  focusPending_ = nullptr;
  focusSerial_ = NextRequest(connection_->Get());
  XSetInputFocus(connection_->Get(), window.Id(), RevertToParent, CurrentTime);
}

FormWindow& X11Display::WindowFor(TCustomForm& form) {
  std::unique_ptr<FormWindow>& window = windows_[&form];
  if (!window) {
    window = std::make_unique<FormWindow>(*connection_, form);
    window->SelectInput(inputMethod_->AddWindow(window->Id()));
    form.FreeNotification(watcher_.get());
  }
  return *window;
}

FormWindow* X11Display::Find(XId id) const {
  for (const auto& [form, window] : windows_) {
    if (window->Id() == id) return window.get();
  }
  return nullptr;
}

FormWindow* X11Display::ShownWindowOf(const TCustomForm* form) const {
  auto found = windows_.find(const_cast<TCustomForm*>(form));
  return found != windows_.end() && found->second->Shown() ? found->second.get() : nullptr;
}

// A dialog belongs to the form that owns it, else (shown modally) to the form that was active when it
// was shown, else to the main form.
XId X11Display::OwnerWindowOf(TCustomForm& form) const {
  const TCustomForm* candidates[] = {dynamic_cast<const TCustomForm*>(form.Owner()),
                                     form.Modal() ? activeSeen_ : nullptr,
                                     form.Modal() ? Application->MainForm() : nullptr};
  for (const TCustomForm* candidate : candidates) {
    if (candidate == &form) continue;
    if (FormWindow* window = ShownWindowOf(candidate)) return window->Id();
  }
  return 0;
}

void X11Display::Forget(const TComponent* form) {
  const auto is = [form](const TCustomForm* known) { return static_cast<const TComponent*>(known) == form; };
  auto found = std::find_if(windows_.begin(), windows_.end(), [&](const auto& entry) { return is(entry.first); });
  if (found != windows_.end()) {
    if (found->second->Id() == spotWindow_) spotWindow_ = 0;
    inputMethod_->RemoveWindow(found->second->Id());
    windows_.erase(found);
  }
  for (auto embedded = embeddedAsked_.begin(); embedded != embeddedAsked_.end();) {
    embedded = is(embedded->first) ? embeddedAsked_.erase(embedded) : std::next(embedded);
  }
  if (is(activeSeen_)) activeSeen_ = nullptr;
  if (is(focusPending_)) focusPending_ = nullptr;
  if (is(hadInput_)) hadInput_ = nullptr;
  if (is(keyForm_)) keyForm_ = nullptr;
}

}  // namespace vcl::display
