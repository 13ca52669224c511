/*
 * Turns a request such as a click on a named control into calls on the input dispatcher, after
 * checking that a person could do the same. Pointer input runs from the component path through
 * FindAs, then ReachablePoint, which looks for obstacles inside the form, then ClickDestination,
 * which looks for other windows over it and may name another form as the target. Keyboard input
 * focuses its control first and is then sent to the form. Cell, pick and check requests go to
 * actions found by the control, which call back into the driver. WaitUntil runs the message loop
 * between tests of a condition.
 */
#include "vcl/testing/test_driver.h"

#include <vector>

#include "rtl/clock.h"
#include "rtl/utf8.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/component_label.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/controls/find_control.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/typed_keys.h"
#include "win/messages.h"
#include "win/timer.h"
#include "win/window.h"

namespace vcl::driver {

namespace {

TCustomForm& FormOf(const TControl& control) {
  TCustomForm* form = control.ParentForm();
  if (!form) throw EDriverError(NameOrClassName(control) + " is not on a form");
  return *form;
}

// A person reaches only what is shown and enabled, on a form that takes input.
void RequireReachable(const TControl& control) {
  TCustomForm& form = FormOf(control);
  // Starts at the control itself and climbs, so a visible button on a hidden panel fails with the
  // panel named as the cause. The walk stops below the form, whose own visibility is not required:
  // ClickDestination lets a form that is off the screen take the click.
  for (const TControl* c = &control; c && c != &form; c = c->Parent()) {
    if (!c->Visible()) {
      throw EDriverError(NameOrClassName(control) + " cannot be reached: " + NameOrClassName(*c) + " is hidden");
    }
    if (!c->Enabled()) {
      throw EDriverError(NameOrClassName(control) + " cannot be reached: " + NameOrClassName(*c) + " is disabled");
    }
  }
  if (!form.Enabled()) throw EDriverError(NameOrClassName(control) + " cannot be reached: its form is disabled");
}

// The point of the control (its client coordinates) in its form's client coordinates, where nothing else
// may lie on top of the control.
TPoint ReachablePoint(TControl& control, TPoint point) {
  RequireReachable(control);
  // Tested before the range, since an empty control would otherwise fail on its centre with a
  // message about a missing point.
  if (control.Width() <= 0 || control.Height() <= 0) throw EDriverError(NameOrClassName(control) + " has no area");
  // The far edges are outside: a control 80 wide takes X from 0 to 79. The centre of a control 1
  // wide is 0, which passes.
  if (point.X < 0 || point.Y < 0 || point.X >= control.Width() || point.Y >= control.Height()) {
    throw EDriverError(NameOrClassName(control) + " has no point (" + std::to_string(point.X) + ", " +
                       std::to_string(point.Y) + ")");
  }
  TCustomForm& form = FormOf(control);
  // Going through screen coordinates takes in the offsets of all parents between the control and
  // the form.
  TPoint at = form.ScreenToClient(control.ClientToScreen(point));
  TControl* hit = TInputDispatcher::ControlAt(form, at.X, at.Y);
  auto* container = dynamic_cast<TWinControl*>(&control);
  // A hit on something inside the control counts too, because a panel's centre may be filled by a
  // child, which then receives the click.
  bool reached = hit == &control || (container && container->ContainsControl(hit));
  if (!reached) {
    throw EDriverError(NameOrClassName(control) + " is covered by " +
                       (hit ? NameOrClassName(*hit) : std::string("nothing")));
  }
  return at;
}

// The control's centre, as ReachablePoint.
TPoint ReachableCentre(TControl& control) { return ReachablePoint(control, {control.Width() / 2, control.Height() / 2}); }

// Lives on the stack of ClickDestination and reaches the callback as a pointer in LPARAM. This
// holds because EnumWindows returns only after its last callback. A found of 0 means no visible
// window contains the point.
struct TopWindowSearch {
  win::POINT at;
  win::HWND found = 0;
};

// The answers of an EnumWindows callback, spelled without TRUE and FALSE: glib and jpeglib, which other
// sources of the library include, define those as macros.
constexpr win::BOOL kGoOnEnumerating = 1;
constexpr win::BOOL kStopEnumerating = 0;

win::BOOL FindTopWindowAt(win::HWND hwnd, win::LPARAM param) {
  auto* search = reinterpret_cast<TopWindowSearch*>(param);
  win::RECT r{};
  if (!win::IsWindowVisible(hwnd) || !win::GetWindowRect(hwnd, &r)) return kGoOnEnumerating;
  TRect bounds{r.left, r.top, r.right, r.bottom};
  if (!bounds.Contains({search->at.x, search->at.y})) return kGoOnEnumerating;
  search->found = hwnd;
  return kStopEnumerating;  // windows come top first
}

// Where a person's click at a point of the control's form lands: the topmost window on the screen there,
// which may be another top-level window lying over the form (a balloon, a popup). A form that is not on
// the screen takes the click itself.
std::pair<TCustomForm*, TPoint> ClickDestination(TControl& control, TPoint centre) {
  TCustomForm& form = FormOf(control);
  if (!form.HandleAllocated() || !win::IsWindowVisible(form.Handle())) return {&form, centre};
  TPoint screen = form.ClientToScreen(centre);
  TopWindowSearch search{{screen.X, screen.Y}};
  win::EnumWindows(&FindTopWindowAt, reinterpret_cast<win::LPARAM>(&search));
  // EnumWindows reports top-level windows only, so a form embedded in another window is never
  // found itself; its host is, and IsChild recognises that case.
  if (search.found == 0 || search.found == form.Handle() || win::IsChild(search.found, form.Handle())) {
    return {&form, centre};
  }
  // A window with no control behind it and a control that is not a form both give null here and
  // end in the error.
  auto* cover = dynamic_cast<TCustomForm*>(FindControl(search.found));
  if (!cover) throw EDriverError(NameOrClassName(control) + " is covered by a window of another program");
  // The same screen point in the covering form's terms: with its client origin at (480, 290),
  // screen point (500, 300) becomes (20, 10).
  return {cover, cover->ScreenToClient(screen)};
}

template <class Control>
Control& FindAs(TComponent& root, std::string_view path) {
  TComponent& found = FindByPath(root, path);
  auto* typed = dynamic_cast<Control*>(&found);
  if (!typed) throw EDriverError(std::string(path) + " is a " + found.ClassName() + ", which takes no input");
  return *typed;
}

// Callers spell out Arg, so a reference type is passed on as a reference and a value is moved.
// Reachability is tested before the lookup, so a hidden control is reported as hidden even if it
// has no action. Covering is not tested here; an action that clicks through the driver gets that
// test there.
template <class Arg>
void RunAction(TestDriver& driver, const ControlActions<Arg>& actions, std::string_view verb, TControl& control,
               Arg arg) {
  RequireReachable(control);
  const auto* action = actions.Find(control);
  if (!action) throw EDriverError("No " + std::string(verb) + " action for " + control.ClassName());
  (*action)(driver, control, std::forward<Arg>(arg));
}

}  // namespace

TestDriver::TestDriver() : modals_(new TModalAnswers()) {}

TestDriver::~TestDriver() = default;

void TestDriver::Click(TControl& control) {
  auto [form, at] = ClickDestination(control, ReachableCentre(control));
  InputDispatcher().Click(*form, at.X, at.Y);
}

void TestDriver::Click(TComponent& root, std::string_view path) { Click(FindAs<TControl>(root, path)); }

void TestDriver::ClickAt(TControl& control, TPoint point) {
  auto [form, at] = ClickDestination(control, ReachablePoint(control, point));
  InputDispatcher().Click(*form, at.X, at.Y);
}

void TestDriver::ClickCell(TComponent& root, std::string_view path, int column, int row) {
  RunAction<std::pair<int, int>>(*this, CellClickActions(), "cell click", FindAs<TControl>(root, path), {column, row});
}

void TestDriver::EditCell(TComponent& root, std::string_view path, int column, int row, const std::string& text) {
  // The temporary CellText lives until the whole call ends, so the action may use the reference
  // while it runs but must not keep it.
  RunAction<const CellText&>(*this, CellEditActions(), "cell edit", FindAs<TControl>(root, path),
                             CellText{column, row, text});
}

void TestDriver::RightClick(TControl& control) {
  auto [form, at] = ClickDestination(control, ReachableCentre(control));
  InputDispatcher().RightClick(*form, at.X, at.Y);
}

void TestDriver::RightClick(TComponent& root, std::string_view path) { RightClick(FindAs<TControl>(root, path)); }

void TestDriver::DblClick(TControl& control) {
  auto [form, at] = ClickDestination(control, ReachableCentre(control));
  InputDispatcher().DblClick(*form, at.X, at.Y);
}

void TestDriver::DblClick(TComponent& root, std::string_view path) { DblClick(FindAs<TControl>(root, path)); }

void TestDriver::Drag(TControl& control, int dx, int dy) {
  auto [form, at] = ClickDestination(control, ReachableCentre(control));
  TInputDispatcher& input = InputDispatcher();
  // Kept in screen coordinates as the fixed origin of the drag, since client coordinates shift
  // when the form moves.
  const TPoint start = form->ClientToScreen(at);
  input.MouseMove(*form, at.X, at.Y);
  input.MouseDown(*form, at.X, at.Y);
  // Each point is taken from the screen as the form lies now: it may have moved with the last step.
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    // Multiplying before dividing keeps the steps even and the last one exact: dx = 10 gives 2, 5,
    // 7, 10, whereas dividing first would give 2, 4, 6, 8.
    const TPoint p = form->ScreenToClient({start.X + dx * step / kSteps, start.Y + dy * step / kSteps});
    // The ssLeft state tells handlers that the button is held, which sets these moves apart from
    // the plain one before the press.
    input.MouseMove(*form, p.X, p.Y, {ssLeft});
  }
  const TPoint end = form->ScreenToClient({start.X + dx, start.Y + dy});
  input.MouseUp(*form, end.X, end.Y);
}

void TestDriver::Drag(TComponent& root, std::string_view path, int dx, int dy) {
  Drag(FindAs<TControl>(root, path), dx, dy);
}

void TestDriver::Focus(TWinControl& control) {
  RequireReachable(control);
  control.SetFocus();
}

void TestDriver::Type(TWinControl& control, std::string_view text) {
  Focus(control);
  TCustomForm& form = FormOf(control);
  TInputDispatcher& input = InputDispatcher();
  // There is no increment because DecodeUtf8 advances i past the character it read, by three bytes
  // for a Chinese one such as 张.
  for (size_t i = 0; i < text.size();) {
    long ch = rtl::DecodeUtf8(text, i);
    // Characters before the bad sequence have already been typed when this is raised.
    if (ch < 0) throw EDriverError("The text to type is not UTF-8");
    std::optional<KeyStroke> stroke = KeyForCharacter(static_cast<char32_t>(ch));
    if (stroke) input.KeyDown(form, stroke->key, stroke->shift);
    input.KeyPress(form, static_cast<char32_t>(ch));
    if (stroke) input.KeyUp(form, stroke->key, stroke->shift);
  }
}

void TestDriver::Type(TComponent& root, std::string_view path, std::string_view text) {
  Type(FindAs<TWinControl>(root, path), text);
}

void TestDriver::PressKey(TCustomForm& form, uint16_t key, TShiftState shift) { InputDispatcher().Key(form, key, shift); }

void TestDriver::PressKey(TComponent& root, std::string_view path, uint16_t key, TShiftState shift) {
  auto& control = FindAs<TWinControl>(root, path);
  Focus(control);
  // The key is addressed to the form, so the control gets it only because it was focused just
  // before.
  PressKey(FormOf(control), key, shift);
}

void TestDriver::Close(TCustomForm& form) { form.Perform(win::WM_CLOSE, 0, 0); }

void TestDriver::Pick(TComponent& root, std::string_view path, const std::string& item) {
  Pick(FindAs<TControl>(root, path), item);
}

void TestDriver::Pick(TControl& control, const std::string& item) {
  RunAction<const std::string&>(*this, PickActions(), "pick", control, item);
}

void TestDriver::Check(TComponent& root, std::string_view path, bool checked) {
  RunAction<bool>(*this, CheckActions(), "check", FindAs<TControl>(root, path), checked);
}

bool TestDriver::WaitUntil(const std::function<bool()>& condition, uint32_t timeoutMs) {
  rtl::Clock& clock = rtl::CurrentClock();
  // For example, a wait of 5000 ms begun at tick 1000 ends at 6000.
  const uint64_t deadline = clock.TickCount64() + timeoutMs;
  // A timer of the thread's own wakes the wait at the deadline when nothing else does.
  win::UINT_PTR wakeUp = win::SetTimer(0, 0, timeoutMs, nullptr);
  bool met = false;
  try {
    for (;;) {
      // Messages run before the condition is tested, and the condition before the deadline. So
      // even a timeout of 0 handles what is queued and tests once, and a condition met right at
      // the deadline still counts as met.
      Application->ProcessMessages();
      met = condition();
      if (met || clock.TickCount64() >= deadline) break;
      // Sleeps until a new message arrives. A condition changed without one, say by another
      // thread, is noticed only at the next wake-up.
      win::WaitMessage();
    }
  } catch (...) {
    // Handlers and the condition may throw, and the timer would go on firing for this thread if it
    // were not removed before the exception travels on.
    win::KillTimer(0, wakeUp);
    throw;
  }
  win::KillTimer(0, wakeUp);
  return met;
}

}  // namespace vcl::driver
