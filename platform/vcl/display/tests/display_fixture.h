#pragma once
// Tests of the X11 back end: an X server of the test program's own (Xvfb), the back end connected to it,
// a second connection that plays the person and the other programs: input through XTest, pictures of the
// windows, selections, and a third that only listens: the events the tests wait for (a window moved or
// destroyed, a selection answered, the pointer's picture changed) wake their waits. Without Xvfb installed
// the tests are skipped.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "rtl/tests/real_time.h"
#include "vcl/controls/form.h"
#include "vcl/display/event_waker.h"
#include "vcl/display/pump_window.h"
#include "vcl/display/tests/window_manager.h"
#include "vcl/display/tests/xtest_keys.h"
#include "vcl/display/tests/xvfb_server.h"
#include "vcl/display/x11_display.h"
#include "vcl/display/xlib.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/application.h"

// After the UI library's headers and xlib.h, which takes Xlib's colliding macros away.
#include <X11/extensions/XTest.h>

namespace vcl::display::testing {

class DisplayFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (XvfbServer::Installed()) server = new XvfbServer();
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    if (!server) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(server->Name().empty()) << "Xvfb did not start";
    if (WantedDesktop() == Desktop::kOpenbox) {
      if (!WindowManager::Installed()) GTEST_SKIP() << "openbox is not installed";
      windowManager = std::make_unique<WindowManager>(server->Name());
      ASSERT_TRUE(windowManager->Ready()) << "openbox did not start";
    }
    display = std::make_unique<X11Display>(server->Name());
    person = XOpenDisplay(server->Name().c_str());
    ASSERT_NE(person, nullptr);
    listener = XOpenDisplay(server->Name().c_str());
    ASSERT_NE(listener, nullptr);
    Arrange();
  }

  // The test's forms, made once the server and the back end are there.
  virtual void Arrange() {}
  // Where the test runs: the bare server unless a test asks for a desktop.
  virtual Desktop WantedDesktop() const { return Desktop::kBare; }

  void TearDown() override {
    forms.clear();
    display.reset();
    if (person) XCloseDisplay(person);
    if (listener) XCloseDisplay(listener);
    windowManager.reset();
  }

  // A form freed at the end of the test, at (x, y) with the size given.
  TForm& MakeForm(int x, int y, int width, int height, const std::string& caption = "窗口") {
    forms.emplace_back(vcl::Create<TForm>(nullptr));
    TForm& form = *forms.back();
    form.SetBounds(x, y, width, height);
    form.SetText(caption);
    return form;
  }

  // A control of class C on form, at the bounds given.
  template <class C>
  static C* Place(TForm& form, int left, int top, int width, int height, const std::string& text = {}) {
    auto* control = new C(&form);
    control->SetParent(&form);
    control->SetBounds(left, top, width, height);
    if (!text.empty()) control->SetText(text);
    return control;
  }

  // Runs the message loop until done() holds, looking again after each message the UI thread handles
  // (the back end's X events come so) and each event that reaches the listener; false when no such event
  // made it hold within the hang guard (a timer's message: a test that misses its event fails rather than
  // hangs). The listener's events stay in its queue for the test to take. The listener asks the server
  // nothing meanwhile, so that only events wake the loop, never the answers to the test's own questions.
  bool PumpUntil(const std::function<bool()>& done) {
    constexpr unsigned kLimitMs = rtl::testing::kHangGuardMs;
    bool expired = false;
    PumpWindow waiting([] {}, [&expired] { expired = true; }, kLimitMs);
    EventWaker heard(ConnectionNumber(listener), waiting.Handle(), PumpWindow::WakeMessage());
    while (!done()) {
      if (expired) return false;
      Application->HandleMessage();
      XEventsQueued(listener, QueuedAfterReading);
      heard.Rearm();
    }
    return true;
  }

  // The listener hears of the window's structure from now on: moved, resized, destroyed.
  void Watch(Window window) {
    XSelectInput(listener, window, StructureNotifyMask);
    XSync(listener, False);
  }

  // Waits for an event of the type on a window the listener hears of, taking the events of that type as
  // they come; true once one satisfies wanted.
  bool AwaitEvent(Window window, int type, const std::function<bool(const XEvent&)>& wanted = {}) {
    return PumpUntil([&] {
      XEvent event;
      while (XCheckTypedWindowEvent(listener, window, type, &event)) {
        if (!wanted || wanted(event)) return true;
      }
      return false;
    });
  }

  Window WindowOf(const TCustomForm& form) const { return display->WindowOf(form); }

  bool HasFocus(const TCustomForm& form) const {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(person, &focus, &revert);
    return focus != None && focus == WindowOf(form);
  }

  bool Viewable(const TCustomForm& form) const {
    XWindowAttributes attributes{};
    return WindowOf(form) && XGetWindowAttributes(person, WindowOf(form), &attributes) &&
           attributes.map_state == IsViewable;
  }

  // Waits until the form's window is on the screen, painted, with the input focus.
  void AwaitShown(const TCustomForm& form) {
    ASSERT_TRUE(PumpUntil([&] { return Viewable(form) && HasFocus(form); })) << form.Text() << " not shown";
    ASSERT_TRUE(PumpUntil([&] { return SameAsRendered(const_cast<TCustomForm&>(form)); }));
  }

  void ShowAndAwait(TCustomForm& form) {
    form.Show();
    AwaitShown(form);
  }

  // The bytes of a window's property (a list of atoms or 32-bit values as their longs); removed with remove.
  std::string Property(Window window, Atom property, bool remove = false) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(person, window, property, 0, 1 << 16, remove ? True : False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
    std::string value = data ? std::string(reinterpret_cast<char*>(data), count * unit) : std::string();
    if (data) XFree(data);
    return value;
  }

  std::string Property(Window window, const char* name) const {
    return Property(window, XInternAtom(person, name, False));
  }

  // A point of the form's client area on the screen, as the server places the window.
  std::pair<int, int> ScreenPoint(const TCustomForm& form, int x, int y) const {
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(person, WindowOf(form), DefaultRootWindow(person), x, y, &rootX, &rootY, &child);
    return {rootX, rootY};
  }

  void MovePointer(const TCustomForm& form, int x, int y) {
    auto [rootX, rootY] = ScreenPoint(form, x, y);
    XTestFakeMotionEvent(person, DefaultScreen(person), rootX, rootY, CurrentTime);
    XFlush(person);
  }

  void Button(unsigned button, bool down) {
    XTestFakeButtonEvent(person, button, down ? True : False, CurrentTime);
    XFlush(person);
  }

  void Click(const TCustomForm& form, int x, int y, unsigned button = Button1) {
    MovePointer(form, x, y);
    Button(button, true);
    Button(button, false);
  }

  void ClickControl(const TControl& control, unsigned button = Button1) {
    TPoint centre = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
    const TCustomForm& form = *const_cast<TControl&>(control).ParentForm();
    Click(form, centre.X - form.Left(), centre.Y - form.Top(), button);
  }

  // The keycode that types keysym: the keyboard's own, else a spare one given the keysym for the purpose
  // (as a tool that types any character does).
  KeyCode KeycodeFor(KeySym keysym) { return testing::KeycodeFor(person, keysym); }

  // Presses and releases the key of keysym, with the modifiers' keys held around it.
  void Key(KeySym keysym, std::initializer_list<KeySym> modifiers = {}) { PressKey(person, keysym, modifiers); }

  // Types text of printable ASCII key by key, Shift held for the characters that need it.
  void TypeAscii(const std::string& text) { testing::TypeAscii(person, text); }

  // What a program that pastes gets from CLIPBOARD, asked with a window of the listener's, to which the
  // answer comes.
  std::string PastedElsewhere() {
    Window requestor = XCreateSimpleWindow(listener, DefaultRootWindow(listener), 0, 0, 1, 1, 0, 0, 0);
    Atom property = XInternAtom(person, "PASTED", False);
    XConvertSelection(listener, XInternAtom(person, "CLIPBOARD", False), XInternAtom(person, "UTF8_STRING", False),
                      property, requestor, CurrentTime);
    XFlush(listener);
    XEvent notify{};
    bool answered = AwaitEvent(requestor, SelectionNotify, [&](const XEvent& event) {
      notify = event;
      return true;
    });
    std::string text;
    if (answered && notify.xselection.property != None) text = Property(requestor, property, true);
    XDestroyWindow(listener, requestor);
    XFlush(listener);
    return text;
  }

  // The window's picture as the server holds it.
  Surface Picture(const TCustomForm& form) const { return Picture(WindowOf(form)); }

  Surface Picture(Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(person, window, &attributes);
    XImage* image = XGetImage(person, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // None when the window changed its size in between (a window manager maximising it, say).
    if (image == nullptr) return Surface(0, 0);
    Surface picture(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        unsigned long pixel = XGetPixel(image, x, y);
        picture.SetPixel(x, y, RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
      }
    }
    XDestroyImage(image);
    return picture;
  }

  // The colour the screen shows at (x, y), whatever window it belongs to.
  TColor ScreenPixel(int x, int y) const {
    XImage* image = XGetImage(person, DefaultRootWindow(person), x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

  static int DifferentPixels(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) count += a.Pixel(x, y) != b.Pixel(x, y);
    }
    return count;
  }

  // The window shows, pixel for pixel, what the headless renderer paints of the form now.
  bool SameAsRendered(TCustomForm& form) const {
    return WindowOf(form) && DifferentPixels(Picture(form), RenderToSurface(form)) == 0;
  }

  static inline XvfbServer* server = nullptr;
  std::unique_ptr<WindowManager> windowManager;
  std::unique_ptr<X11Display> display;
  Display* person = nullptr;
  Display* listener = nullptr;
  std::vector<std::unique_ptr<TForm, Freer>> forms;
};

// The tests that run on the bare server and under a window manager alike, instantiated with
// DESKTOP_TEST_SUITE.
class DesktopFixture : public DisplayFixture, public ::testing::WithParamInterface<Desktop> {
protected:
  Desktop WantedDesktop() const override { return GetParam(); }
  bool UnderWindowManager() const { return GetParam() != Desktop::kBare; }
};

}  // namespace vcl::display::testing

// Runs the parameterised suite once on the bare server and once under openbox.
#define DESKTOP_TEST_SUITE(suite)                                                                         \
  INSTANTIATE_TEST_SUITE_P(Desktops, suite,                                                               \
                           ::testing::Values(::vcl::display::testing::Desktop::kBare,                     \
                                             ::vcl::display::testing::Desktop::kOpenbox),                 \
                           [](const auto& info) { return ::vcl::display::testing::DesktopName(info.param); })
